// The median tools/call round trip and the server's CPU time per call, side by
// side: velkin-computer, which forwards the call over the computer socket to
// the application's relay (ComputerRelayPeer, whose handler answers at once on
// its main thread as the application's interface thread does), and an MCP
// server on the official TypeScript SDK that answers the same tool in process.
// Both are driven the same way, one line at a time over standard input and
// output, in blocks of calls that take turns.
//   node computer-call.mjs <path of velkin-computer> <path of ComputerRelayPeer>
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const calls = 2000;
const warmUp = 200;
const token = 'bench-token';
const blocks = 10;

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

// The CPU time all the process's threads have had so far, to the nanosecond.
function cpuMicroseconds(pid) {
    let nanoseconds = 0;
    for (const thread of readdirSync(`/proc/${pid}/task`))
        nanoseconds += Number(readFileSync(`/proc/${pid}/task/${thread}/schedstat`, 'utf8').split(' ')[0]);
    return nanoseconds / 1000;
}

// One MCP server over its standard input and output: initialized, then
// called one tools/call at a time, its round trips and CPU time summed over
// the calls kept.
async function connect(name, child) {
    const nextLine = lineReader(child);
    const send = (message) => child.stdin.write(JSON.stringify(message) + '\n');
    send({ jsonrpc: '2.0', id: 0, method: 'initialize',
        params: { protocolVersion: '2025-06-18', capabilities: {}, clientInfo: { name: 'bench', version: '1' } } });
    await nextLine();
    send({ jsonrpc: '2.0', method: 'notifications/initialized' });
    let id = 0;
    const server = {
        name, child, roundTrips: [], cpu: 0,
        async call() {
            ++id;
            const start = process.hrtime.bigint();
            send({ jsonrpc: '2.0', id, method: 'tools/call', params: { name: 'open_app', arguments: { app: 'Mail' } } });
            const reply = JSON.parse(await nextLine());
            if (reply.id !== id || reply.error)
                throw new Error(`${name}: unexpected reply ${JSON.stringify(reply)}`);
            return Number(process.hrtime.bigint() - start) / 1000;
        },
        async run(count, kept) {
            const cpuStart = cpuMicroseconds(child.pid);
            for (let call = 0; call < count; ++call) {
                const roundTrip = await server.call();
                if (kept)
                    server.roundTrips.push(roundTrip);
            }
            if (kept)
                server.cpu += cpuMicroseconds(child.pid) - cpuStart;
        },
    };
    return server;
}

// The servers take turns, a block of calls each, so that both meet the same
// load on the machine while each runs warm, called again and again as in a
// run of its own.
async function measure(servers) {
    for (const server of servers)
        await server.run(warmUp, false);
    for (let block = 0; block < blocks; ++block) {
        for (const server of block % 2 ? [...servers].reverse() : servers)
            await server.run(calls / blocks, true);
    }
    for (const server of servers) {
        server.roundTrips.sort((a, b) => a - b);
        console.log(`${server.name}: median tools/call ${server.roundTrips[calls >> 1].toFixed(0)} us, `
            + `CPU ${(server.cpu / calls).toFixed(0)} us per call`);
        server.child.stdin.end();
    }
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
    const sdkServer = fileURLToPath(new URL('sdk-computer-server.mjs', import.meta.url));
    await measure([
        await connect('velkin-computer', spawn(velkinComputer, [], {
            env: { ...process.env, TESSARY_COMPUTER_SOCKET: socketPath, TESSARY_COMPUTER_TOKEN: token },
            stdio: ['pipe', 'pipe', 'inherit'] })),
        await connect('SDK server', spawn(process.execPath, [sdkServer], { stdio: ['pipe', 'pipe', 'inherit'] })),
    ]);
    relay.close();
} finally {
    rmSync(folder, { recursive: true, force: true });
}
