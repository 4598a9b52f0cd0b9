// Drives velkin-computer with the MCP TypeScript SDK's own client over stdio:
// connect (initialize and initialized), list the tools, call two of them.
// Prints one JSON line with what it saw.
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [program, socketPath, token] = process.argv.slice(2);
const transport = new StdioClientTransport({
    command: program,
    args: [],
    env: { ...process.env, TESSARY_COMPUTER_SOCKET: socketPath, TESSARY_COMPUTER_TOKEN: token },
});
const client = new Client({ name: "velkin-tests", version: "1.0.0" });
await client.connect(transport);
const { tools } = await client.listTools();
const clicked = await client.callTool({ name: "click", arguments: { app: "Mail", element: 4 } });
const refused = await client.callTool({ name: "click", arguments: {} });
await client.ping();
console.log(JSON.stringify({ server: client.getServerVersion(), tools: tools.map((tool) => tool.name), clicked, refused }));
await client.close();
