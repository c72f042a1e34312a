// libFuzzer entry: every input is a book read through an in-memory stream.

#include "document.h"
#include "stream.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace
{
// Serves the input in place, without copying it, so the caller's buffer has to outlive the stream.
// m_pos stays between 0 and m_size.
class FuzzStream : public Mobipocket::Stream
{
public:
    FuzzStream(const char *data, int size)
        : m_data(data)
        , m_size(size)
    {
    }
    int read(char *buffer, int size) override
    {
        // A request past the end is cut short: with 10 bytes, position 8 and size 4, n is 2. At
        // the end, or for a negative size, it is 0.
        const int n = std::max(0, std::min(size, m_size - m_pos));
        if (n > 0)
            std::memcpy(buffer, m_data + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    bool seek(int pos) override
    {
        if (pos < 0 || pos > m_size)
            return false;
        m_pos = pos;
        return true;
    }
    using Mobipocket::Stream::read;

private:
    const char *m_data;
    int m_size;
    int m_pos = 0;
};
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    // Inputs over 16 MiB are skipped, so the cast of size to int below cannot overflow.
    if (size > (1u << 24))
        return 0;
    FuzzStream stream(reinterpret_cast<const char *>(data), int(size));
    Mobipocket::Document doc(&stream);
    (void)doc.metadata();
    (void)doc.imageCount();
    (void)doc.text(0);
    (void)doc.text(100000);
    (void)doc.getImage(0);
    (void)doc.getImage(1);
    (void)doc.thumbnail();
    (void)doc.thumbnail();
    return 0;
}
