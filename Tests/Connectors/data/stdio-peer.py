#!/usr/bin/env python3
"""A predictable MCP server on standard input and output, for the tests of
the local-command transport. The first argument picks a behaviour; requests
whose method names a trick make the peer misbehave on purpose."""

import json
import os
import signal
import subprocess
import sys
import time

mode = sys.argv[1] if len(sys.argv) > 1 else "serve"
launches = os.environ.get("PEER_LAUNCH_LOG")
if launches:
    with open(launches, "a") as log:
        log.write(f"{os.getpid()}\n")

out = sys.stdout.buffer


def write(data):
    out.write(data)
    out.flush()


def send(message):
    write(json.dumps(message).encode() + b"\n")


def answer(request, result):
    send({"jsonrpc": "2.0", "id": request["id"], "result": result})


if mode == "die-at-once":
    sys.stderr.write("first complaint\n  boom happened  \n\n   \n")
    sys.exit(3)

if mode == "ignore-term":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)

if mode == "big-stderr":
    sys.stderr.write("x" * 3000 + "\n" + "\u00e9" * 1500 + "z")
    sys.stderr.flush()

children = []
waiting_pair = None
asked = None
replies = []

for raw in sys.stdin.buffer:
    try:
        message = json.loads(raw)
    except ValueError:
        continue
    method = message.get("method")
    if method is None:
        # A reply to one of our own requests.
        replies.append(message)
        if asked is not None and len(replies) == 2:
            answer(asked, {"replies": replies})
            asked = None
        continue
    if "id" not in message:
        continue
    params = message.get("params", {})
    if method == "echo":
        answer(message, params)
    elif method == "where":
        answer(message, {"cwd": os.getcwd(), "value": os.environ.get(params["name"]), "pid": os.getpid(),
                         "pgid": os.getpgid(0), "arguments": sys.argv[2:]})
    elif method == "junk":
        write(b"\n\r\nstarting up...\n{\"jsonrpc\":\"2.0\",\"id\":")
        write(b"\n")
        send({"jsonrpc": "2.0", "id": 999, "result": "nobody asked"})
        send({"jsonrpc": "2.0", "id": str(message["id"]), "result": "by string"})
    elif method == "split":
        text = json.dumps({"jsonrpc": "2.0", "id": message["id"], "result": "joined"}).encode()
        write(text[:10])
        time.sleep(0.1)
        write(text[10:] + b"\n")
    elif method == "pair":
        if waiting_pair is None:
            waiting_pair = message
        else:
            first = json.dumps({"jsonrpc": "2.0", "id": waiting_pair["id"], "result": "one"})
            second = json.dumps({"jsonrpc": "2.0", "id": message["id"], "result": "two"})
            write((first + "\n" + second + "\n").encode())
            waiting_pair = None
    elif method == "ask":
        asked = message
        send({"jsonrpc": "2.0", "method": "notifications/message", "params": {}})
        send({"jsonrpc": "2.0", "id": 7, "method": "ping"})
        send({"jsonrpc": "2.0", "id": "abc", "method": "sampling/createMessage", "params": {}})
    elif method == "slow":
        time.sleep(params.get("seconds", 0.3))
        answer(message, "late")
    elif method == "never":
        pass
    elif method == "huge":
        write(b"x" * params["bytes"] + b"\n")
        answer(message, "after the flood")
    elif method == "spawn":
        child = subprocess.Popen([sys.executable, "-c",
                                  "import signal, time\n"
                                  + ("signal.signal(signal.SIGTERM, signal.SIG_IGN)\n" if mode == "ignore-term" else "")
                                  + "time.sleep(600)"])
        children.append(child)
        answer(message, {"pid": os.getpid(), "child": child.pid})
    elif method == "exit":
        sys.stderr.write("  crashed while working  \n")
        sys.stderr.flush()
        os._exit(4)
    else:
        answer(message, {"method": method})
