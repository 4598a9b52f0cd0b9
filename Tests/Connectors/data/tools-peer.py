#!/usr/bin/env python3
"""An MCP tool server on standard input and output, for the tests of the
connector hub: it lists PEER_TOOLS tools (3 by default) besides its tricks,
and a call of a trick misbehaves on purpose: "crash" ends the process,
"hang" never answers, "huge" answers with a result of PEER_HUGE_BYTES bytes
and then touches the file PEER_DONE."""

import json
import os
import sys

out = sys.stdout.buffer


def send(message):
    out.write(json.dumps(message).encode() + b"\n")
    out.flush()


def answer(request, result):
    send({"jsonrpc": "2.0", "id": request["id"], "result": result})


def text(words):
    return {"content": [{"type": "text", "text": words}]}


count = int(os.environ.get("PEER_TOOLS", "3"))
tricks = ["echo", "crash", "hang", "huge"]
tools = [{"name": name, "inputSchema": {"type": "object"}} for name in tricks]
tools += [{"name": f"tool-{index}", "description": f"Tool number {index}", "inputSchema": {"type": "object"}}
          for index in range(count)]

for raw in sys.stdin.buffer:
    try:
        message = json.loads(raw)
    except ValueError:
        continue
    if "id" not in message or "method" not in message:
        continue
    method = message["method"]
    params = message.get("params", {})
    if method == "initialize":
        answer(message, {"protocolVersion": "2025-06-18", "capabilities": {"tools": {}},
                         "serverInfo": {"name": "tools-peer", "version": "1"}})
    elif method == "tools/list":
        answer(message, {"tools": tools})
    elif method == "tools/call":
        name = params.get("name")
        if name == "crash":
            sys.stderr.write("crashed while working\n")
            sys.stderr.flush()
            os._exit(4)
        elif name == "hang":
            pass
        elif name == "huge":
            size = int(os.environ.get("PEER_HUGE_BYTES", "52428800"))
            answer(message, text("x" * size))
            open(os.environ["PEER_DONE"], "w").close()
        else:
            answer(message, text("Echo: " + json.dumps(params.get("arguments", {}))))
    else:
        send({"jsonrpc": "2.0", "id": message["id"], "error": {"code": -32601, "message": "Method not found"}})
