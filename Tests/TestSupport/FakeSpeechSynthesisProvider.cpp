/*
 * Records the sentence before any `failure` is thrown, so failed requests are listed too.
 */
#include "TestSupport/FakeSpeechSynthesisProvider.h"

namespace velkin {

QCoro::Task<QByteArray> FakeSpeechSynthesisProvider::synthesize(QString sentence)
{
    sentences.append(sentence);
    if (failure)
        std::rethrow_exception(failure);
    co_return "audio:" + sentence.toUtf8();
}

} // namespace velkin
