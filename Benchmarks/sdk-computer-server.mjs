// The side-by-side peer for computer-call.mjs: an MCP server on the official
// TypeScript SDK over standard input and output, answering the same tool at
// once, in process.
import { McpServer } from '@modelcontextprotocol/sdk/server/mcp.js';
import { StdioServerTransport } from '@modelcontextprotocol/sdk/server/stdio.js';
import { z } from 'zod';

const server = new McpServer({ name: 'sdk-computer', version: '1.0.0' });
server.tool('open_app', 'Open an app in the background, without bringing it forward.', { app: z.string() },
    async ({ app }) => ({ content: [{ type: 'text', text: `Opened ${app}.` }] }));
await server.connect(new StdioServerTransport());
