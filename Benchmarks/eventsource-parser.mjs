// The side-by-side figure for EventStreamBenchmark: the same streams (about
// 8 MB of events of 1 KB, 1 MB and 8 MB) fed in 64- and 4096-byte pieces of
// bytes, decoded as they arrive and read by eventsource-parser. Prints the
// median MB/s of a few runs for each size.
import { createParser } from 'eventsource-parser';

const totalBytes = 8 * 1024 * 1024;
const runs = 5;

function stream(eventBytes) {
    const event = Buffer.from(`data: {"text":"${'x'.repeat(eventBytes)}"}\n\n`);
    const count = Math.ceil(totalBytes / event.length);
    return Buffer.concat(Array(count).fill(event));
}

function readInPieces(bytes, pieceBytes) {
    let events = 0;
    const parser = createParser({ onEvent: () => { ++events; } });
    const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
    for (let start = 0; start < bytes.length; start += pieceBytes)
        parser.feed(decoder.decode(bytes.subarray(start, start + pieceBytes), { stream: true }));
    return events;
}

for (const eventBytes of [1024, 1024 * 1024, 8 * 1024 * 1024]) {
    const bytes = stream(eventBytes);
    for (const pieceBytes of [64, 4096]) {
        const rates = [];
        for (let run = 0; run < runs; ++run) {
            const start = process.hrtime.bigint();
            readInPieces(bytes, pieceBytes);
            const seconds = Number(process.hrtime.bigint() - start) / 1e9;
            rates.push(bytes.length / (1024 * 1024) / seconds);
        }
        rates.sort((a, b) => a - b);
        console.log(`eventsource-parser event:${eventBytes} piece:${pieceBytes} ${rates[runs >> 1].toFixed(1)} MB/s`);
    }
}
