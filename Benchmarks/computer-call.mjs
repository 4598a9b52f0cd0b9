// The median tools/call round trip and the server's CPU time per call, side by
// side: velkin-computer, which forwards the call over the computer socket to
// the application's relay (ComputerRelayPeer, whose handler answers at once on
// its main thread as the application's interface thread does), and an MCP
// server on the official TypeScript SDK that answers the same tool in process.
// Both are driven the same way, one line at a time over standard input and
// output.
//   node computer-call.mjs <path of velkin-computer> <path of ComputerRelayPeer>
import { spawn } from 'node:child_process';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const calls = 2000;
const warmUp = 200;
const token = 'bench-token';
const ticksPerSecond = 100;

// Reply lines of one child, handed out in order.
function lineReader(child) {
    let pending = '';
    const waiting = [];
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (text) => {
        pending += text;
        for (let end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const line = pending.slice(0, end);
            pending = pending.slice(end + 1);
            waiting.shift()?.(line);
        }
    });
    return () => new Promise((resolve) => waiting.push(resolve));
}

function cpuMilliseconds(pid) {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / ticksPerSecond;
}

async function measure(name, child) {
    const nextLine = lineReader(child);
    const send = (message) => child.stdin.write(JSON.stringify(message) + '\n');
    send({ jsonrpc: '2.0', id: 0, method: 'initialize',
        params: { protocolVersion: '2025-06-18', capabilities: {}, clientInfo: { name: 'bench', version: '1' } } });
    await nextLine();
    send({ jsonrpc: '2.0', method: 'notifications/initialized' });
    const roundTrips = [];
    let cpuStart = 0;
    for (let id = 1; id <= warmUp + calls; ++id) {
        if (id === warmUp + 1)
            cpuStart = cpuMilliseconds(child.pid);
        const start = process.hrtime.bigint();
        send({ jsonrpc: '2.0', id, method: 'tools/call', params: { name: 'open_app', arguments: { app: 'Mail' } } });
        const reply = JSON.parse(await nextLine());
        if (reply.id !== id || reply.error)
            throw new Error(`${name}: unexpected reply ${JSON.stringify(reply)}`);
        if (id > warmUp)
            roundTrips.push(Number(process.hrtime.bigint() - start) / 1000);
    }
    const cpu = (cpuMilliseconds(child.pid) - cpuStart) * 1000 / calls;
    roundTrips.sort((a, b) => a - b);
    console.log(`${name}: median tools/call ${roundTrips[calls >> 1].toFixed(0)} us, CPU ${cpu.toFixed(0)} us per call`);
    child.stdin.end();
}

// The application's relay in a process of its own, listening at `path` once it
// says so; it ends when its standard input closes.
function startRelayPeer(program, path) {
    const peer = spawn(program, [path], { stdio: ['pipe', 'pipe', 'inherit'] });
    const listening = lineReader(peer)();
    return new Promise((resolve, reject) => {
        peer.once('exit', (code) => reject(new Error(`${program} ended (${code}) before it listened`)));
        listening.then(() => resolve({ close: () => peer.stdin.end() }));
    });
}

const [velkinComputer, relayPeer] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), 'computer-call-'));
try {
    const socketPath = join(folder, 'computer.sock');
    const relay = await startRelayPeer(relayPeer, socketPath);
    await measure('velkin-computer', spawn(velkinComputer, [], {
        env: { ...process.env, TESSARY_COMPUTER_SOCKET: socketPath, TESSARY_COMPUTER_TOKEN: token },
        stdio: ['pipe', 'pipe', 'inherit'] }));
    relay.close();
    const sdkServer = fileURLToPath(new URL('sdk-computer-server.mjs', import.meta.url));
    await measure('SDK server', spawn(process.execPath, [sdkServer], { stdio: ['pipe', 'pipe', 'inherit'] }));
} finally {
    rmSync(folder, { recursive: true, force: true });
}
