/*
 * Feeds literal byte strings to HTTPResponseReader, with no socket involved, and checks what it
 * makes of them. Well-formed answers are read twice by readBothWays, and status, body,
 * completeness and reuse of the connection must come out as the table says both times. Malformed
 * ones must throw an HTTPLoadError. A reader carries its state from one feed to the next, so each
 * reading starts with a new one.
 */
#include "HTTP/HTTPLoadError.h"
#include "HTTP/HTTPResponseReader.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

struct Read {
    int status = 0;
    QByteArray body;
    bool complete = false;
    bool keeps = false;
};

// Feeds the bytes whole and one at a time, which must read alike.
std::pair<Read, Read> readBothWays(const QByteArray& bytes, bool bodiless, bool closeAtEnd)
{
    // The step is the size of the pieces fed; the last piece is cut to what is left. Pieces of one
    // byte put a break inside every line end, chunk size and header name.
    const auto readWith = [&](qsizetype step) {
        HTTPResponseReader reader(bodiless);
        Read read;
        for (qsizetype at = 0; at < bytes.size(); at += step)
            read.body += reader.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
        if (closeAtEnd)
            reader.endedByClose();
        // The head is asked for only once it is there. A status of 0 stands for no head, which no
        // case in the table expects, so a head that never completes fails the comparison.
        read.status = reader.hasHead() ? reader.head().status : 0;
        read.complete = reader.isComplete();
        read.keeps = reader.keepsConnection();
        return read;
    };
    return { readWith(bytes.size()), readWith(1) };
}

TEST(HTTPResponseReaderTest, ReadsEachFramingOfTheBody)
{
    // Chunk sizes are hexadecimal: the A in the chunked case announces ten bytes, so 5 and 10 make
    // the 15 of "hello, world!!!". A connection is kept only after a complete answer with nothing
    // behind it: the stray y after a body of length 1 leaves the answer complete but rules out
    // reuse.
    const struct {
        const char* name;
        QByteArray bytes;
        bool bodiless;
        bool closeAtEnd;
        int status;
        QByteArray body;
        bool complete;
        bool keeps;
    } cases[] = {
        { "length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, false, 200, "hello", true, true },
        { "length, more to come", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", false, false, 200, "hello", false, false },
        { "chunks with an extension and a trailer",
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\nA\r\n, world!!!\r\n0\r\nTrailer: t\r\n\r\n",
          false, false, 200, "hello, world!!!", true, true },
        { "chunks cut off", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", false, true, 200, "hel", false, false },
        { "to the connection's end", "HTTP/1.1 200 OK\r\n\r\nall of it", false, true, 200, "all of it", true, false },
        { "an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
          false, false, 201, "ok", true, true },
        { "no body after a HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n", true, false, 200, "", true, true },
        { "no body with 204", "HTTP/1.1 204 No Content\r\n\r\n", false, false, 204, "", true, true },
        { "closed by the server's word", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx", false, false, 200, "x", true, false },
        { "HTTP/1.0 closes unless kept", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", false, false, 200, "x", true, false },
        { "bytes past the end", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nxy", false, false, 200, "x", true, false },
        { "bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, false, 200, "ok", true, true },
    };
    for (const auto& test : cases) {
        const auto [whole, byByte] = readBothWays(test.bytes, test.bodiless, test.closeAtEnd);
        for (const Read& read : { whole, byByte }) {
            EXPECT_EQ(read.status, test.status) << test.name;
            EXPECT_EQ(read.body, test.body) << test.name;
            EXPECT_EQ(read.complete, test.complete) << test.name;
            EXPECT_EQ(read.keeps, test.keeps) << test.name;
        }
    }
}

TEST(HTTPResponseReaderTest, RefusesWhatIsNotAnHTTPResponse)
{
    // Several cases stop before the blank line that ends a head, so the refusal has to come from
    // the bad line itself. In the chunk "abX" the X stands where the line end must follow the two
    // announced bytes. The last case passes headLimit without ever ending its line.
    const QByteArray cases[] = {
        "SSH-2.0-OpenSSH\r\n",
        "HTTP/1.1 20 OK\r\n",
        "HTTP/1.1 200 OK\r\nno colon here\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n",
        "HTTP/1.1 200 OK\r\nX: " + QByteArray(HTTPResponseReader::headLimit, 'a'),
    };
    for (const QByteArray& bytes : cases) {
        HTTPResponseReader reader;
        try {
            reader.feed(bytes);
            // Cut to 60 bytes, as the last case is longer than headLimit.
            ADD_FAILURE() << "read as a response: " << bytes.left(60).toStdString();
        } catch (const HTTPLoadError& error) {
            EXPECT_EQ(error.kind(), HTTPLoadError::Kind::BadResponse) << bytes.left(60).toStdString();
        }
    }
}

} // namespace
} // namespace velkin
