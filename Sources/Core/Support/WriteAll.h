#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <functional>

#include <sys/types.h>

namespace velkin {

// Every byte of `data` through `writeSome`, a call like write(2) that takes
// the next bytes and their count and answers how many went out; false when
// they could not all go. A pipe or socket takes a long write in pieces, so
// short writes continue, and EINTR is repeated; a write of nothing or any
// other error ends it, with errno saying why.
bool writeAll(QByteArrayView data, const std::function<ssize_t(const char* next, std::size_t count)>& writeSome);

// The same through write(2) on the descriptor.
bool writeAll(int descriptor, QByteArrayView data);

} // namespace velkin
