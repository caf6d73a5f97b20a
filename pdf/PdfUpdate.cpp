/*
 * Appends new PDF objects behind a finished document and closes them with a second cross-reference
 * section. The append step first writes a replacement catalog, then the bookmark tree, then the
 * links with their arrays. Every object goes through one helper, which notes the stream's size as
 * the object's offset before the bytes leave. New numbers count up from the first free one, and
 * parent, sibling and child references are computed ahead from that order. The section and the
 * trailer therefore come last, when all offsets and the final number are known.
 */
#include "PdfUpdate.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace quarnel {

namespace {

// A text string of the document as UTF-16 with its byte order mark, in hex, which needs no
// escaping (ISO 32000-1, 7.9.2.2).
void AppendTextString(std::string& out, const std::string& utf8) {
    // Each UTF-16 unit gives four digits, highest first: "M" is 004D, and a character beyond
    // U+FFFF gives the eight digits of its surrogate pair.
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "<FEFF";
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += kHex[(unit >> shift) & 0xF];
        }
    }
    out += '>';
}

void AppendNumber(std::string& out, long long value) {
    // The longest value, a negative one of 19 digits, takes 20 characters; to_chars writes no
    // terminating null, so the end pointer bounds the copy.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendReference(std::string& out, std::string_view key, long long object) {
    out += key;
    out += ' ';
    AppendNumber(out, object);
    out += " 0 R\n";
}

// The objects of the update and where each begins, for its cross-reference section.
class CObjects {
public:
    explicit CObjects(CPdfStream& stream) : m_stream(stream) {}

    // The entries in `dictionary` must each end with a newline or other delimiter, since the
    // closing brackets follow directly.
    void Write(int number, const std::string& dictionary) {
        WriteObject(number, "<<\n" + dictionary + ">>");
    }

    void WriteObject(int number, const std::string& value) {
        // The offset must be taken before the append, while the stream's size is still the place
        // where the object will begin.
        m_offsets.push_back({number, m_stream.Size()});
        std::string object;
        AppendNumber(object, number);
        object += " 0 obj\n";
        object += value;
        object += "\nendobj\n";
        m_stream.Append(object);
    }

    // One subsection per run of consecutive numbers; every entry takes 20 bytes.
    void WriteXref() {
        // Runs can only be found in sorted order, and objects are not written in it: the catalog
        // and the annotation arrays reuse older numbers. Objects 3, 50, 51 and 52 give the
        // subsections "3 1" and "50 3".
        std::sort(m_offsets.begin(), m_offsets.end(),
                  [](const COffset& a, const COffset& b) { return a.number < b.number; });
        std::string xref = "xref\n";
        for (std::size_t first = 0; first < m_offsets.size();) {
            std::size_t last = first;
            while (last + 1 < m_offsets.size() &&
                   m_offsets[last + 1].number == m_offsets[last].number + 1) {
                ++last;
            }
            AppendNumber(xref, m_offsets[first].number);
            xref += ' ';
            AppendNumber(xref, static_cast<long long>(last - first + 1));
            xref += '\n';
            for (std::size_t entry = first; entry <= last; ++entry) {
                char line[24];
                // Ten digits, a blank, five digits, a blank, the letter, a blank and the newline
                // make the 20 bytes, so the blank before the newline must stay.
                std::snprintf(line, sizeof line, "%010lld 00000 n \n", m_offsets[entry].offset);
                xref += line;
            }
            m_stream.Append(xref);
            // Emptied so that the word xref stands only before the first subsection.
            xref.clear();
            first = last + 1;
        }
    }

private:
    struct COffset {
        int number;
        long long offset;
    };
    CPdfStream& m_stream;
    std::vector<COffset> m_offsets;
};

}  // namespace

// Needs a stream whose Finish returned true, since the catalog, trailer values and page numbers
// come from there. `places` must not be empty, must keep the months of a year together, and its
// sheet indexes must lie within the document's pages.
void CPdfUpdate::Append(CPdfStream& stream, const CSheets& sheets, const std::string& languageTag,
                        bool rightToLeft) {
    const std::vector<CMonthPlace>& places = sheets.places;
    const double sheetHeight = sheets.sheetHeight;
    const CPdfStream::CDocument& document = stream.Document();
    const int root = document.objects;
    // The places follow the range, so comparing the first and last year is enough to see whether
    // it spans several.
    const bool byYear = places.front().year != places.back().year || !sheets.years.empty();
    const auto destinationTo = [&](std::uint32_t sheet, double top) {
        std::string dest = "/Dest [";
        AppendNumber(dest, document.pages[sheet]);
        char text[32];
        // PDF measures upwards from the bottom edge: on a sheet 842 points high, a top of 100
        // becomes 742.00. The nulls leave the viewer's horizontal position and zoom unchanged. The
        // fixed text takes 22 characters, which leaves nine for the number.
        std::snprintf(text, sizeof text, " 0 R /XYZ null %.2f null]\n", sheetHeight - top);
        dest += text;
        return dest;
    };
    const auto destination = [&](const CMonthPlace& place) {
        return destinationTo(place.sheet, static_cast<double>(place.top));
    };
    // A year's bookmark leads to its year sheet where there is one.
    const auto yearDestination = [&](const CMonthPlace& first) {
        for (const CYearSheet& year : sheets.years) {
            if (year.year == first.year) {
                return destinationTo(year.sheet, 0);
            }
        }
        return destination(first);
    };
    stream.Append("\n");
    CObjects objects(stream);

    // A copy, so that Qt's own entries are kept and the new ones join them.
    std::string catalog = document.catalogBody;
    AppendReference(catalog, "/Outlines", root);
    catalog += "/PageMode /UseOutlines\n/Lang (";
    // A language tag is letters, digits and hyphens, which a literal string takes as they are.
    for (const char c : languageTag) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (plain) {
            catalog += c;
        }
    }
    catalog += ")\n/ViewerPreferences << /DisplayDocTitle true";
    catalog += rightToLeft ? " /Direction /R2L >>\n" : " >>\n";
    // Written under the old catalog's number, which the newer cross-reference section makes the
    // valid one.
    objects.Write(document.catalog, catalog);

    // The items are numbered in the order they are written: each year, then its months.
    struct CGroup {
        std::size_t first;
        std::size_t count;
    };
    std::vector<CGroup> groups;
    for (std::size_t at = 0; at < places.size();) {
        std::size_t end = at;
        // Without years the condition holds for every place, and a single group takes them all.
        while (end < places.size() && (!byYear || places[end].year == places[at].year)) {
            ++end;
        }
        groups.push_back({at, end - at});
        at = end;
    }
    const int firstItem = root + 1;
    std::string dictionary;
    dictionary = "/Type /Outlines\n";
    AppendReference(dictionary, "/First", firstItem);
    const auto lastTop = [&]() {
        if (!byYear) {
            return firstItem + static_cast<int>(places.size()) - 1;
        }
        // The last year's item stands just before its own months. With root 50 and two years of 12
        // months, the items are 51 to 76, and 50 + 26 - 12 gives 64, the second year.
        return root + static_cast<int>(places.size() + groups.size()) -
               static_cast<int>(groups.back().count);
    };
    AppendReference(dictionary, "/Last", lastTop());
    dictionary += "/Count ";
    // Counts only the items visible on opening; the months under closed years are left out.
    AppendNumber(dictionary, static_cast<long long>(byYear ? groups.size() : places.size()));
    dictionary += '\n';
    objects.Write(root, dictionary);

    int number = firstItem;
    // Zero stands for no earlier year, as item numbers are above it.
    int previousYear = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const CGroup& months = groups[group];
        int parent = root;
        if (byYear) {
            const int year = number++;
            // Skips this year's months: year 51 with 12 months has children 52 to 63, so the next
            // year is 64.
            const int nextYear = year + 1 + static_cast<int>(months.count);
            dictionary.clear();
            dictionary += "/Title ";
            AppendTextString(dictionary,
                             sheets.months.MonthAt(places[months.first].firstPlace).yearHeading);
            dictionary += '\n';
            AppendReference(dictionary, "/Parent", root);
            if (previousYear != 0) {
                AppendReference(dictionary, "/Prev", previousYear);
            }
            if (group + 1 < groups.size()) {
                AppendReference(dictionary, "/Next", nextYear);
            }
            AppendReference(dictionary, "/First", year + 1);
            AppendReference(dictionary, "/Last", year + static_cast<int>(months.count));
            // Closed: a century's twelve hundred months would fill the panel.
            dictionary += "/Count -";
            AppendNumber(dictionary, static_cast<long long>(months.count));
            dictionary += '\n';
            dictionary += yearDestination(places[months.first]);
            objects.Write(year, dictionary);
            previousYear = year;
            parent = year;
        }
        const int firstMonth = number;
        for (std::size_t index = 0; index < months.count; ++index, ++number) {
            const CMonthPlace& place = places[months.first + index];
            dictionary.clear();
            dictionary += "/Title ";
            AppendTextString(dictionary, sheets.months.MonthAt(place.firstPlace).heading);
            dictionary += '\n';
            AppendReference(dictionary, "/Parent", parent);
            // Siblings are linked only within their group, so a year's first month has no previous
            // item and its last no next one.
            if (number > firstMonth) {
                AppendReference(dictionary, "/Prev", number - 1);
            }
            if (index + 1 < months.count) {
                AppendReference(dictionary, "/Next", number + 1);
            }
            dictionary += destination(place);
            objects.Write(number, dictionary);
        }
    }

    // The links of each year sheet, in the array of annotations Qt made for its page.
    for (std::size_t at = 0; at < sheets.links.size();) {
        // Links of one sheet must stand together in the list, because each run of them writes that
        // sheet's array once.
        const std::uint32_t sheet = sheets.links[at].sheet;
        std::string array = "[";
        for (; at < sheets.links.size() && sheets.links[at].sheet == sheet; ++at) {
            const CMonthLink& link = sheets.links[at];
            const CMonthPlace& target = places[link.target];
            char rect[96];
            // The order is left, bottom, right, top, with heights turned over as for destinations:
            // a link from 100 to 300 on a sheet of 842 runs from 542 up to 742.
            std::snprintf(
                rect, sizeof rect, "/Rect [%.2f %.2f %.2f %.2f]\n", static_cast<double>(link.left),
                sheetHeight - static_cast<double>(link.bottom), static_cast<double>(link.right),
                sheetHeight - static_cast<double>(link.top));
            dictionary = "/Type /Annot\n/Subtype /Link\n";
            dictionary += rect;
            dictionary += "/Border [0 0 0]\n";
            dictionary += destination(target);
            objects.Write(number, dictionary);
            AppendNumber(array, number++);
            array += " 0 R ";
        }
        array += ']';
        // Reusing the number the page already refers to spares rewriting the page object; 0 means
        // the page has no such array.
        if (const int annotations = document.annotations[sheet]; annotations > 0) {
            objects.WriteObject(annotations, array);
        }
    }

    // Taken before the section is written, as startxref must name its first byte.
    const long long section = stream.Size();
    objects.WriteXref();
    std::string trailer = "trailer\n<<\n/Size ";
    // By now this is one above the highest number used, which is what /Size means.
    AppendNumber(trailer, number);
    trailer += '\n';
    AppendReference(trailer, "/Root", document.catalog);
    AppendReference(trailer, "/Info", document.info);
    // Leads readers to Qt's table for the objects this update does not replace.
    trailer += "/Prev ";
    AppendNumber(trailer, document.xref);
    trailer += "\n>>\nstartxref\n";
    AppendNumber(trailer, section);
    trailer += "\n%%EOF\n";
    stream.Append(trailer);
}

}  // namespace quarnel
