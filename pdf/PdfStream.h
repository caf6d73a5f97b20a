#pragma once

#include "calendar/OutputFile.h"

#include <QIODevice>

#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// The device Qt's PDF writer writes into: it passes the bytes straight on to the output file,
// so that a document of any length costs no more memory than one sheet, and notes on the way
// what the document's update needs (see CPdfUpdate): the catalog, the pages' objects in
// order and the trailer. The first object, the document's information, is held back until it
// is whole, so that the creation time Qt takes from the clock can be put right in place: the
// given one, or none, padded with blanks to the same length, which leaves every byte offset
// of Qt's cross-reference table as it was.
//
// The patterns are those of Qt's writer (objects as "N 0 obj\n<<\n/Type /Page\n...", a
// classic cross-reference table and trailer); Finish says when they were not found.
class CPdfStream : public QIODevice {
public:
    // What Qt wrote, as the update must refer to it.
    struct CDocument {
        int catalog = 0;          // its object number
        std::string catalogBody;  // its entries, between "<<\n" and ">>"
        int info = 0;
        int objects = 0;         // the trailer's /Size: the next free object number
        long long xref = 0;      // where Qt's cross-reference table begins
        std::vector<int> pages;  // the pages' objects, in the order of the sheets
        // Each page's array of annotations, which Qt leaves empty: its object, or 0.
        std::vector<int> annotations;
    };

    // `creationDate`: a PDF date such as "D:20260101000000Z", or empty for none.
    CPdfStream(COutputFile& out, std::string creationDate);

    bool isSequential() const override { return true; }

    // Once Qt has finished the document: passes on what is held and reads the trailer; false
    // when the document is not in the form this class knows.
    bool Finish();
    const CDocument& Document() const { return m_document; }

    // Bytes after Qt's, and how many bytes the file holds so far.
    void Append(std::string_view bytes) { PassOn(bytes); }
    long long Size() const { return m_size; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void PassOn(std::string_view bytes);
    void ReleaseHead();
    void Scan();
    bool ReadTrailer();

    COutputFile& m_out;
    std::string m_creationDate;
    std::string m_head;
    bool m_headReleased = false;
    long long m_size = 0;
    // The bytes not yet searched, and a little before them, from m_windowStart on.
    std::string m_window;
    long long m_windowStart = 0;
    long long m_searchFrom = 0;
    std::string m_tail;  // the last bytes passed on, which end in the trailer
    bool m_catalogFound = false;
    CDocument m_document;
};

}  // namespace quarnel
