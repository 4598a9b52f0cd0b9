// Preloaded into the npm test servers: every server they start listens on
// 127.0.0.1 only, whatever address it asks for, and reports the port it got
// on standard error, so that a test can use port 0 and never be reachable
// from outside this machine.
"use strict";
const net = require("net");

const listen = net.Server.prototype.listen;
net.Server.prototype.listen = function (...args) {
    let port = 0;
    let callback;
    if (typeof args[args.length - 1] === "function")
        callback = args.pop();
    if (args.length > 0 && typeof args[0] === "object" && args[0] !== null)
        port = args[0].port || 0;
    else if (args.length > 0)
        port = Number(args[0]) || 0;
    this.once("listening", () => {
        process.stderr.write(`velkin-peer-listening ${this.address().port}\n`);
    });
    return listen.call(this, { port, host: "127.0.0.1" }, callback);
};
