#include "PdfStream.h"

#include <algorithm>
#include <charconv>

namespace quarnel {

namespace {

constexpr std::string_view kPage = " 0 obj\n<<\n/Type /Page\n";
constexpr std::string_view kCatalog = " 0 obj\n<<\n/Type /Catalog\n";
constexpr std::string_view kCatalogEnd = ">>\nendobj";
// Qt writes the information first; it is a few hundred bytes. Past this, the head is let go
// as it is rather than held any longer.
constexpr std::size_t kLongestHead = 64 * 1024;
// A catalog or a page's entries longer than this are not Qt's.
constexpr std::size_t kLongestEntries = 4096;
constexpr std::size_t kTailSize = 1024;
// Room for an object number before a pattern.
constexpr std::size_t kNumberRoom = 16;

// The object number that ends just before `at`, or 0.
int NumberBefore(const std::string& text, std::size_t at) {
    std::size_t begin = at;
    while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') {
        --begin;
    }
    if (begin == at || begin == 0 || text[begin - 1] != '\n') {
        return 0;
    }
    int number = 0;
    std::from_chars(text.data() + begin, text.data() + at, number);
    return number;
}

// The number after `key` and a space in `text`, or -1.
long long NumberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) {
        return -1;
    }
    std::size_t begin = at + key.size();
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\n')) {
        ++begin;
    }
    long long number = -1;
    const auto [end, error] =
        std::from_chars(text.data() + begin, text.data() + text.size(), number);
    return error == std::errc() && end != text.data() + begin ? number : -1;
}

}  // namespace

CPdfStream::CPdfStream(COutputFile& out, std::string creationDate)
    : m_out(out), m_creationDate(std::move(creationDate)) {}

qint64 CPdfStream::readData(char* /*data*/, qint64 /*size*/) {
    return -1;
}

qint64 CPdfStream::writeData(const char* data, qint64 size) {
    const std::string_view bytes(data, static_cast<std::size_t>(size));
    if (m_headReleased) {
        PassOn(bytes);
    } else {
        m_head += bytes;
        if (m_head.find("endobj") != std::string::npos || m_head.size() > kLongestHead) {
            ReleaseHead();
        }
    }
    return m_out.Failed() ? -1 : size;
}

// The creation time is the only byte Qt writes that changes from run to run.
void CPdfStream::ReleaseHead() {
    m_headReleased = true;
    constexpr std::string_view kKey = "/CreationDate (";
    const std::size_t key = m_head.find(kKey);
    const std::size_t close = key == std::string::npos ? key : m_head.find(')', key);
    if (close != std::string::npos) {
        const std::size_t length = close + 1 - key;
        std::string entry;
        if (!m_creationDate.empty()) {
            entry = std::string(kKey) + m_creationDate + ")";
        }
        if (entry.size() > length) {
            entry.clear();
        }
        entry.resize(length, ' ');
        m_head.replace(key, length, entry);
    }
    std::string head;
    head.swap(m_head);
    PassOn(head);
}

void CPdfStream::PassOn(std::string_view bytes) {
    m_out.Append(bytes);
    m_size += static_cast<long long>(bytes.size());
    m_window += bytes;
    Scan();
    m_tail += bytes;
    if (m_tail.size() > kTailSize) {
        m_tail.erase(0, m_tail.size() - kTailSize);
    }
}

// Looks for the pages and the catalog in what has come since the last search. Qt writes
// content and fonts compressed, so the patterns appear only where Qt writes them.
void CPdfStream::Scan() {
    bool waiting = false;
    for (;;) {
        const auto from = static_cast<std::size_t>(m_searchFrom - m_windowStart);
        const std::size_t page = m_window.find(kPage, from);
        const std::size_t catalog =
            m_catalogFound ? std::string::npos : m_window.find(kCatalog, from);
        const std::size_t at = std::min(page, catalog);
        if (at == std::string::npos) {
            break;
        }
        const int number = NumberBefore(m_window, at);
        if (at == page) {
            const std::size_t end = m_window.find(">>", at);
            if (end == std::string::npos && m_window.size() - at < kLongestEntries) {
                // The rest of the page's entries is yet to come.
                m_searchFrom = m_windowStart + static_cast<long long>(at);
                waiting = true;
                break;
            }
            if (number > 0) {
                m_document.pages.push_back(number);
                const long long annotations =
                    end == std::string::npos
                        ? -1
                        : NumberAfter(std::string_view(m_window).substr(at, end - at), "/Annots");
                m_document.annotations.push_back(annotations > 0 ? static_cast<int>(annotations)
                                                                 : 0);
            }
            m_searchFrom = m_windowStart + static_cast<long long>(at + kPage.size());
            continue;
        }
        const std::size_t body = at + kCatalog.size() - std::string_view("/Type /Catalog\n").size();
        const std::size_t end = m_window.find(kCatalogEnd, body);
        if (end == std::string::npos && m_window.size() - at < kLongestEntries) {
            // The rest of the catalog is yet to come.
            m_searchFrom = m_windowStart + static_cast<long long>(at);
            waiting = true;
            break;
        }
        if (end != std::string::npos && number > 0) {
            m_catalogFound = true;
            m_document.catalog = number;
            m_document.catalogBody = m_window.substr(body, end - body);
        }
        m_searchFrom = m_windowStart + static_cast<long long>(at + kCatalog.size());
    }
    // A pattern cut off at the end is looked for again when the rest comes.
    const long long end = m_windowStart + static_cast<long long>(m_window.size());
    const long long kept = static_cast<long long>(std::max(kPage.size(), kCatalog.size()));
    if (!waiting) {
        m_searchFrom = std::max(m_searchFrom, end - kept);
    }
    const long long keepFrom =
        std::max(m_windowStart, m_searchFrom - static_cast<long long>(kNumberRoom));
    m_window.erase(0, static_cast<std::size_t>(keepFrom - m_windowStart));
    m_windowStart = keepFrom;
}

bool CPdfStream::Finish() {
    if (!m_headReleased) {
        ReleaseHead();
    }
    return ReadTrailer() && m_catalogFound && !m_document.pages.empty();
}

bool CPdfStream::ReadTrailer() {
    const std::size_t trailer = m_tail.rfind("trailer");
    if (trailer == std::string::npos) {
        return false;
    }
    const std::string_view text = std::string_view(m_tail).substr(trailer);
    const long long size = NumberAfter(text, "/Size");
    const long long info = NumberAfter(text, "/Info");
    const long long root = NumberAfter(text, "/Root");
    const long long xref = NumberAfter(text, "startxref");
    if (size <= 0 || info <= 0 || root != m_document.catalog || xref <= 0) {
        return false;
    }
    m_document.objects = static_cast<int>(size);
    m_document.info = static_cast<int>(info);
    m_document.xref = xref;
    return true;
}

}  // namespace quarnel
