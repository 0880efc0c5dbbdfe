/*
 * Writes and reads the index cache as raw memory images, using BinaryWriter and BinaryReader over
 * a QIODevice, with each value and vector element copied byte for byte. A vector or byte string is
 * a 64-bit count followed by its data, and text is stored as its UTF-8 bytes in that form. The
 * reader must therefore ask for exactly the sequence of types the writer wrote.
 */
#pragma once
// Plain binary writing and reading of the index cache: numbers and arrays as they lie in
// memory (the cache is only read back by the same program on the same machine). A short or
// failed read or write throws CacheError; the caller then builds the index from the site.
#include "search/HugePages.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace trelvanto::search {

struct CacheError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class BinaryWriter {
public:
    explicit BinaryWriter(QIODevice& device) : device_(device) {}

    void raw(const void* data, std::size_t size) {
        // A zero size skips the device, so empty vectors and strings write only their count.
        if (size != 0 && device_.write(static_cast<const char*>(data), static_cast<qint64>(size)) !=
                             static_cast<qint64>(size)) {
            throw CacheError("cache write failed");
        }
    }
    template <class T> void value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        raw(&v, sizeof v);
    }
    // Stored as a uint64 element count, then the elements' bytes.
    template <class T, class A> void vector(const std::vector<T, A>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        value(static_cast<std::uint64_t>(v.size()));
        raw(v.data(), v.size() * sizeof(T));
    }
    void bytes(const QByteArray& b) {
        value(static_cast<std::uint64_t>(b.size()));
        raw(b.constData(), static_cast<std::size_t>(b.size()));
    }
    void text(const QString& s) { bytes(s.toUtf8()); }

private:
    QIODevice& device_;
};

class BinaryReader {
public:
    explicit BinaryReader(QIODevice& device) : device_(device) {}

    void raw(void* data, std::size_t size) {
        if (size != 0 && device_.read(static_cast<char*>(data), static_cast<qint64>(size)) !=
                             static_cast<qint64>(size)) {
            throw CacheError("cache read failed");
        }
    }
    template <class T> T value() {
        static_assert(std::is_trivially_copyable_v<T>);
        // v starts zeroed, but a short read throws, so callers never get a partly filled value.
        T v{};
        raw(&v, sizeof v);
        return v;
    }
    template <class T> BigVector<T> vector() {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto n = value<std::uint64_t>();
        // A count far beyond the bytes left is refused before BigVector allocates it, so a damaged
        // count cannot ask for a huge buffer; a count that passes but is still short fails in raw.
        if (n > static_cast<std::uint64_t>(device_.bytesAvailable()) / sizeof(T) + 1) {
            throw CacheError("cache truncated");
        }
        BigVector<T> v(static_cast<std::size_t>(n));
        raw(v.data(), v.size() * sizeof(T));
        return v;
    }
    QByteArray bytes() {
        const auto n = value<std::uint64_t>();
        // The same guard for bytes: a length above what the device still holds throws before the
        // buffer is made.
        if (n > static_cast<std::uint64_t>(device_.bytesAvailable())) {
            throw CacheError("cache truncated");
        }
        // Uninitialized skips zeroing, since raw either overwrites all n bytes or throws.
        QByteArray b(static_cast<qsizetype>(n), Qt::Uninitialized);
        raw(b.data(), static_cast<std::size_t>(n));
        return b;
    }
    QString text() { return QString::fromUtf8(bytes()); }

private:
    QIODevice& device_;
};

} // namespace trelvanto::search
