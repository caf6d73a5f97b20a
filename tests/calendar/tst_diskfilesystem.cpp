#include "calendar/DiskFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

using quarnel::CDiskFileSystem;
using quarnel::IWritableFile;

namespace {

// What stands at the name before the page is written.
enum class Standing {
    Nothing,
    OtherPage,
    SamePage,
    LongerPage,   // the new bytes and then some
    ShorterPage,  // the first bytes of the new ones
    HardLink,     // the page, with a second name elsewhere in the folder
    Link,         // a symbolic link to a file
    DanglingLink,
    Fifo,
    Folder,
    ReadOnly,      // a page with other bytes that nobody may write
    ReadOnlySame,  // the same page, that nobody may write
};

// What becomes of it.
enum class Fate {
    Replaced,     // a new file holds the new bytes
    Unchanged,    // the same file as before, untouched
    Refused,      // nothing written; what stood there is as it was
    NotReplaced,  // opened, but the new bytes may not take the old page's place
};

const QByteArray kNew = "<html><body bgcolor=#FFFFFF>\r\nthe new page\r\n</body></html>\r\n";
const QByteArray kOther = "<html><body bgcolor=#000000>\r\nan old page\r\n</body></html>\r\n";
const QByteArray kTarget = "a file that a link names";

// 1 January 2001: a time that no file of this run can have by chance.
constexpr time_t kOldTime = 978307200;

struct stat StatOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        info.st_ino = 0;
    }
    return info;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return false;
    }
    file.close();
    const struct timespec times[2] = {{kOldTime, 0}, {kOldTime, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every name in the folder, the hidden ones (where a temporary file would be) included.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes the bytes in pieces of `piece` bytes, as the run's buffer hands them over.
bool WriteInPieces(IWritableFile& file, const QByteArray& bytes, qsizetype piece) {
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        if (!file.Write(bytes.constData() + at,
                        static_cast<std::size_t>(qMin(piece, bytes.size() - at)))) {
            return false;
        }
    }
    return true;
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The access list of a file as the system reads it back, in its long text form; empty when
// the file has none it can read.
QByteArray AccessList(const QString& path) {
    acl_t list = ::acl_get_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS);
    if (list == nullptr) {
        return {};
    }
    char* text = ::acl_to_text(list, nullptr);
    const QByteArray result(text != nullptr ? text : "");
    ::acl_free(text);
    ::acl_free(list);
    return result;
}

QByteArray Attribute(const QString& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, static_cast<qsizetype>(size));
}

// A group of this user's other than the one new files get, or none.
std::optional<gid_t> OtherGroup() {
    std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
    groups.resize(
        static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
    for (const gid_t group : groups) {
        if (group != ::getegid()) {
            return group;
        }
    }
    return std::nullopt;
}

// Writes the page with other bytes through the disk layer and closes it.
bool Replace(CDiskFileSystem& disk, const QString& page, const QByteArray& bytes,
             std::string& ownerNotKept) {
    std::string error;
    std::unique_ptr<IWritableFile> file = disk.Create(Native(page), error);
    if (!file || !file->Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) ||
        !file->Close()) {
        return false;
    }
    ownerNotKept = file->OwnerNotKept();
    return !file->Unchanged();
}

}  // namespace

Q_DECLARE_METATYPE(Standing)
Q_DECLARE_METATYPE(Fate)

class TestDiskFileSystem : public QObject {
    Q_OBJECT

private slots:
    void whatStandsAtAPageName_data();
    void whatStandsAtAPageName();
    void comparedPieceByPiece_data();
    void comparedPieceByPiece();
    void chosenFile_data();
    void chosenFile();
    void abandonedFileLeavesTheOldPage_data();
    void abandonedFileLeavesTheOldPage();
    void twoWritersOfOnePage_data();
    void twoWritersOfOnePage();
    void replacedPageKeepsItsPermissions();
    void replacedPageKeepsOwnerAccessListAndAttributes();
    void pageOfAnotherUserIsReplacedWithAWarning();
    void staleTemporariesAreCleared_data();
    void staleTemporariesAreCleared();
    void aRunningWriterKeepsItsTemporary();
    void readOnlyFolderOverAPage();
    void longestNameStillGetsATemporaryFile();
    void absolutePath_data();
    void absolutePath();
};

void TestDiskFileSystem::whatStandsAtAPageName_data() {
    QTest::addColumn<Standing>("standing");
    QTest::addColumn<Fate>("fate");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("nothing: the page is created")
        << Standing::Nothing << Fate::Replaced << QByteArray();
    QTest::newRow("an old page: replaced") << Standing::OtherPage << Fate::Replaced << QByteArray();
    QTest::newRow("the same page: left as it stands")
        << Standing::SamePage << Fate::Unchanged << QByteArray();
    QTest::newRow("a page that goes on past the new bytes: replaced")
        << Standing::LongerPage << Fate::Replaced << QByteArray();
    QTest::newRow("a page the new bytes go on from: replaced")
        << Standing::ShorterPage << Fate::Replaced << QByteArray();
    QTest::newRow("a page with a second hard link: replaced, the other name kept")
        << Standing::HardLink << Fate::Replaced << QByteArray();
    QTest::newRow("a symbolic link: refused, its file untouched")
        << Standing::Link << Fate::Refused << QByteArray("is not a regular file");
    QTest::newRow("a dangling symbolic link: refused, nothing made where it points")
        << Standing::DanglingLink << Fate::Refused << QByteArray("is not a regular file");
    QTest::newRow("a FIFO: refused at once, never opened")
        << Standing::Fifo << Fate::Refused << QByteArray("is not a regular file");
    QTest::newRow("a folder: refused")
        << Standing::Folder << Fate::Refused << QByteArray("is not a regular file");
    QTest::newRow("a read-only page: not replaced")
        << Standing::ReadOnly << Fate::NotReplaced << QByteArray("Permission denied");
    QTest::newRow("a read-only page with the same bytes: left as it stands")
        << Standing::ReadOnlySame << Fate::Unchanged << QByteArray();
}

void TestDiskFileSystem::whatStandsAtAPageName() {
    QFETCH(Standing, standing);
    QFETCH(Fate, fate);
    QFETCH(QByteArray, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("year-1999-01.htm"));
    const QString target = folder.filePath(QStringLiteral("target"));
    const QByteArray pagePath = QFile::encodeName(page);
    QStringList expectedEntries = {QStringLiteral("year-1999-01.htm")};
    switch (standing) {
        case Standing::Nothing:
            break;
        case Standing::OtherPage:
        case Standing::ReadOnly:
            QVERIFY(WriteFile(page, kOther));
            break;
        case Standing::SamePage:
        case Standing::ReadOnlySame:
            QVERIFY(WriteFile(page, kNew));
            break;
        case Standing::LongerPage:
            QVERIFY(WriteFile(page, kNew + "more"));
            break;
        case Standing::ShorterPage:
            QVERIFY(WriteFile(page, kNew.left(kNew.size() - 1)));
            break;
        case Standing::HardLink:
            QVERIFY(WriteFile(page, kOther));
            QVERIFY(::link(pagePath.constData(), QFile::encodeName(target).constData()) == 0);
            expectedEntries.prepend(QStringLiteral("target"));
            break;
        case Standing::Link:
            QVERIFY(WriteFile(target, kTarget));
            QVERIFY(::symlink("target", pagePath.constData()) == 0);
            expectedEntries.prepend(QStringLiteral("target"));
            break;
        case Standing::DanglingLink:
            QVERIFY(::symlink("target", pagePath.constData()) == 0);
            break;
        case Standing::Fifo:
            QVERIFY(::mkfifo(pagePath.constData(), 0666) == 0);
            break;
        case Standing::Folder:
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("year-1999-01.htm")));
            break;
    }
    if (standing == Standing::ReadOnly || standing == Standing::ReadOnlySame) {
        QVERIFY(::chmod(pagePath.constData(), 0444) == 0);
        if (standing == Standing::ReadOnly && ::access(pagePath.constData(), W_OK) == 0) {
            // Root may write any file: for root the page is an old page like any other.
            fate = Fate::Replaced;
            reason.clear();
        }
    }
    const struct stat before = StatOf(page);

    CDiskFileSystem disk;
    std::string error;
    std::unique_ptr<IWritableFile> file = disk.Create(Native(page), error);
    if (fate == Fate::Refused) {
        QVERIFY(!file);
        QCOMPARE(QByteArray::fromStdString(error), reason);
        const struct stat after = StatOf(page);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        if (standing == Standing::Link) {
            QCOMPARE(ReadFile(target), kTarget);
        }
        QCOMPARE(Entries(folder.path()), expectedEntries);
        return;
    }
    QVERIFY2(file, error.c_str());
    if (fate == Fate::NotReplaced) {
        QVERIFY(!file->Write(kNew.constData(), static_cast<std::size_t>(kNew.size())) ||
                !file->Close());
        QCOMPARE(QByteArray::fromStdString(file->Error()), reason);
        QVERIFY(file->NotReplaced());
        file.reset();
        QCOMPARE(ReadFile(page), kOther);
        QCOMPARE(StatOf(page).st_ino, before.st_ino);
        QCOMPARE(Entries(folder.path()), expectedEntries);
        return;
    }
    QVERIFY(file->Write(kNew.constData(), static_cast<std::size_t>(kNew.size())));
    QVERIFY2(file->Close(), file->Error().c_str());
    QCOMPARE(file->Unchanged(), fate == Fate::Unchanged);
    QVERIFY(!file->NotReplaced());
    file.reset();

    QCOMPARE(ReadFile(page), kNew);
    const struct stat after = StatOf(page);
    QVERIFY(S_ISREG(after.st_mode));
    if (fate == Fate::Unchanged) {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, kOldTime);
    } else {
        QVERIFY(after.st_mtim.tv_sec != kOldTime);
        QCOMPARE(after.st_nlink, nlink_t{1});
    }
    if (standing == Standing::HardLink) {
        QCOMPARE(ReadFile(target), kOther);
    }
    QCOMPARE(Entries(folder.path()), expectedEntries);
}

// The one file of a long range reaches the file system in large pieces; the comparison
// carries across them, and a difference in any piece gives the whole new file.
void TestDiskFileSystem::comparedPieceByPiece_data() {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("unchanged");

    QByteArray range;
    for (int i = 0; range.size() < 1000 * 1000; ++i) {
        range += "<tr><td>" + QByteArray::number(i) + "</td></tr>\r\n";
    }
    QByteArray lastChanged = range;
    lastChanged.back() = 'X';
    QByteArray firstChanged = range;
    firstChanged.front() = 'X';
    QByteArray middleChanged = range;
    middleChanged[range.size() / 2] = 'X';

    QTest::newRow("the same bytes") << range << range << true;
    QTest::newRow("the last byte differs") << range << lastChanged << false;
    QTest::newRow("the first byte differs") << range << firstChanged << false;
    QTest::newRow("a byte in the middle differs") << range << middleChanged << false;
    QTest::newRow("one byte shorter") << range << range.left(range.size() - 1) << false;
    QTest::newRow("one byte longer") << range << range + "!" << false;
    QTest::newRow("empty over a page") << range << QByteArray() << false;
    QTest::newRow("empty over empty") << QByteArray() << QByteArray() << true;
}

void TestDiskFileSystem::comparedPieceByPiece() {
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, unchanged);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("range.html"));
    QVERIFY(WriteFile(page, old));
    const ino_t inode = StatOf(page).st_ino;

    CDiskFileSystem disk;
    std::string error;
    std::unique_ptr<IWritableFile> file = disk.CreateChosen(Native(page), error);
    QVERIFY2(file, error.c_str());
    QVERIFY(WriteInPieces(*file, bytes, 64 * 1024 + 3));
    QVERIFY2(file->Close(), file->Error().c_str());
    QCOMPARE(file->Unchanged(), unchanged);
    QVERIFY(ReadFile(page) == bytes);
    QCOMPARE(StatOf(page).st_ino == inode, unchanged);
    QCOMPARE(Entries(folder.path()), QStringList{QStringLiteral("range.html")});
}

// The file the user chose: a link is followed to its file, which is replaced in its place;
// a pipe or a device is written straight; a folder is refused.
void TestDiskFileSystem::chosenFile_data() {
    QTest::addColumn<QString>("kind");

    QTest::newRow("a symbolic link: its file replaced, the link kept") << "link";
    QTest::newRow("a relative link to a link in another folder: the last file replaced")
        << "link to link";
    QTest::newRow("a dangling link: its file created") << "dangling link";
    QTest::newRow("a FIFO with a reader: written straight") << "fifo";
    QTest::newRow("a link to a FIFO, as /dev/stdout: written straight") << "link to fifo";
    QTest::newRow("/dev/null: written straight, still the device") << "null";
    QTest::newRow("a folder: refused") << "folder";
}

void TestDiskFileSystem::chosenFile() {
    QFETCH(QString, kind);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString chosen = folder.filePath(QStringLiteral("calendar.html"));
    const QByteArray chosenPath = QFile::encodeName(chosen);
    const QString real = folder.filePath(QStringLiteral("sub/real.html"));
    QString path = chosen;
    QString written;  // where the bytes must arrive
    int reader = -1;
    if (kind == "link" || kind == "dangling link") {
        if (kind == "link") {
            QVERIFY(WriteFile(real, kOther));
        }
        QVERIFY(::symlink("sub/real.html", chosenPath.constData()) == 0);
        written = real;
    } else if (kind == "link to link") {
        QVERIFY(WriteFile(real, kOther));
        QVERIFY(::symlink("real.html", QFile::encodeName(folder.filePath("sub/hop")).constData()) ==
                0);
        QVERIFY(::symlink("sub/hop", chosenPath.constData()) == 0);
        written = real;
    } else if (kind == "fifo" || kind == "link to fifo") {
        const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("sub/pipe")));
        QVERIFY(::mkfifo(fifo.constData(), 0666) == 0);
        reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        if (kind == "fifo") {
            path = folder.filePath(QStringLiteral("sub/pipe"));
        } else {
            QVERIFY(::symlink("sub/pipe", chosenPath.constData()) == 0);
        }
    } else if (kind == "null") {
        path = QStringLiteral("/dev/null");
    } else {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("calendar.html")));
    }
    const QStringList entries = Entries(folder.path());
    const QStringList subEntries = Entries(folder.filePath(QStringLiteral("sub")));
    const struct stat linkBefore = StatOf(chosen);

    CDiskFileSystem disk;
    std::string error;
    std::unique_ptr<IWritableFile> file = disk.CreateChosen(Native(path), error);
    if (kind == "folder") {
        QVERIFY(!file);
        QCOMPARE(error, std::string("Is a directory"));
        QCOMPARE(Entries(folder.path()), entries);
        return;
    }
    QVERIFY2(file, error.c_str());
    QVERIFY(file->Write(kNew.constData(), static_cast<std::size_t>(kNew.size())));
    QVERIFY2(file->Close(), file->Error().c_str());
    file.reset();

    if (reader >= 0) {
        char received[256] = {};
        const ssize_t got = ::read(reader, received, sizeof received);
        ::close(reader);
        QCOMPARE(QByteArray(received, static_cast<qsizetype>(got)), kNew);
    } else if (kind == "null") {
        QVERIFY(S_ISCHR(StatOf(path).st_mode));
    } else {
        QCOMPARE(ReadFile(written), kNew);
        const struct stat link = StatOf(chosen);
        QVERIFY(S_ISLNK(link.st_mode));
        QCOMPARE(link.st_ino, linkBefore.st_ino);
    }
    QCOMPARE(Entries(folder.path()), entries);
    QStringList subAfter = subEntries;
    if (kind == "dangling link") {
        subAfter = QStringList{QStringLiteral("real.html")};
    }
    QCOMPARE(Entries(folder.filePath(QStringLiteral("sub"))), subAfter);
}

// A file dropped before its close (a cancelled run, a failed write) leaves no trace.
void TestDiskFileSystem::abandonedFileLeavesTheOldPage_data() {
    QTest::addColumn<bool>("pageStood");
    QTest::newRow("the old page stays") << true;
    QTest::newRow("no page comes where none stood") << false;
}

void TestDiskFileSystem::abandonedFileLeavesTheOldPage() {
    QFETCH(bool, pageStood);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("page.html"));
    if (pageStood) {
        QVERIFY(WriteFile(page, kOther));
    }
    const QStringList before = Entries(folder.path());
    CDiskFileSystem disk;
    std::string error;
    for (qsizetype written : {qsizetype{0}, qsizetype{10}, kNew.size()}) {
        std::unique_ptr<IWritableFile> file = disk.Create(Native(page), error);
        QVERIFY2(file, error.c_str());
        QVERIFY(file->Write(kNew.constData(), static_cast<std::size_t>(written)));
        file.reset();
        if (pageStood) {
            QCOMPARE(ReadFile(page), kOther);
        }
        QCOMPARE(Entries(folder.path()), before);
    }
}

// Two runs at once each write a temporary file of their own; the page holds one of them whole.
// Where no page stood, the later of the two finds the other's page come to its name.
void TestDiskFileSystem::twoWritersOfOnePage_data() {
    QTest::addColumn<bool>("pageStood");
    QTest::newRow("over a page") << true;
    QTest::newRow("where no page stood") << false;
}

void TestDiskFileSystem::twoWritersOfOnePage() {
    QFETCH(bool, pageStood);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("page.html"));
    if (pageStood) {
        QVERIFY(WriteFile(page, kOther));
    }
    CDiskFileSystem disk;
    std::string error;
    std::unique_ptr<IWritableFile> first = disk.Create(Native(page), error);
    std::unique_ptr<IWritableFile> second = disk.Create(Native(page), error);
    QVERIFY(first && second);
    const QByteArray longer = kNew + kNew;
    QVERIFY(first->Write(longer.constData(), 40));
    QVERIFY(second->Write(kNew.constData(), static_cast<std::size_t>(kNew.size())));
    QVERIFY(first->Write(longer.constData() + 40, static_cast<std::size_t>(longer.size() - 40)));
    QVERIFY(second->Close());
    QCOMPARE(ReadFile(page), kNew);
    QVERIFY(first->Close());
    QCOMPARE(ReadFile(page), longer);
    QCOMPARE(Entries(folder.path()), QStringList{QStringLiteral("page.html")});
}

void TestDiskFileSystem::replacedPageKeepsItsPermissions() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("page.html"));
    QVERIFY(WriteFile(page, kOther));
    QVERIFY(::chmod(QFile::encodeName(page).constData(), 0604) == 0);
    CDiskFileSystem disk;
    std::string error;
    std::unique_ptr<IWritableFile> file = disk.Create(Native(page), error);
    QVERIFY(file);
    QVERIFY(file->Write(kNew.constData(), static_cast<std::size_t>(kNew.size())));
    QVERIFY(file->Close());
    QCOMPARE(StatOf(page).st_mode & 07777, mode_t{0604});
}

// A page shared with a web server through its group, an access list entry or an attribute
// stays shared once replaced. Root gives the page another owner and group; another user a
// group of their own, where they have two. What the test folder's file system cannot hold is
// skipped at the end, by name.
void TestDiskFileSystem::replacedPageKeepsOwnerAccessListAndAttributes() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("page.html"));
    const QByteArray path = QFile::encodeName(page);
    QVERIFY(WriteFile(page, kOther));
    QVERIFY(::chmod(path.constData(), 0640) == 0);
    QStringList notChecked;
    if (::geteuid() == 0) {
        QVERIFY(::chown(path.constData(), 4242, 4343) == 0);
    } else if (const std::optional<gid_t> group = OtherGroup()) {
        QVERIFY(::chown(path.constData(), static_cast<uid_t>(-1), *group) == 0);
    } else {
        notChecked << QStringLiteral("a group other than the user's first (the user has one)");
    }
    acl_t list = ::acl_from_text("u::rw-,u:4242:r--,g::r--,g:4343:r--,m::r--,o::---");
    QVERIFY(list != nullptr);
    const bool listSet = ::acl_set_file(path.constData(), ACL_TYPE_ACCESS, list) == 0;
    const int listError = errno;
    ::acl_free(list);
    if (!listSet) {
        QCOMPARE(listError, EOPNOTSUPP);
        notChecked << QStringLiteral("the access list (the file system has none)");
    }
    const char kAttribute[] = "user.quarnel.shared";
    const bool attributeSet =
        ::setxattr(path.constData(), kAttribute, "with the server", 15, 0) == 0;
    if (!attributeSet) {
        QCOMPARE(errno, EOPNOTSUPP);
        notChecked << QStringLiteral("the user attribute (the file system has none)");
    }
    const struct stat before = StatOf(page);
    const QByteArray listBefore = AccessList(page);

    CDiskFileSystem disk;
    std::string ownerNotKept = "not asked";
    QVERIFY(Replace(disk, page, kNew, ownerNotKept));
    QCOMPARE(ownerNotKept, std::string());

    QCOMPARE(ReadFile(page), kNew);
    const struct stat after = StatOf(page);
    QVERIFY(after.st_ino != before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    if (listSet) {
        QVERIFY(listBefore.contains("group:4343:r--"));
        QCOMPARE(AccessList(page), listBefore);
    }
    if (attributeSet) {
        QCOMPARE(Attribute(page, kAttribute), QByteArray("with the server"));
    }
    if (!notChecked.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("not checked: ") + notChecked.join(QStringLiteral("; "))));
    }
}

// A user who may write into the folder of another user's page replaces it, but the new file
// is theirs: the caller is told why, to say it once.
void TestDiskFileSystem::pageOfAnotherUserIsReplacedWithAWarning() {
    if (::geteuid() != 0) {
        QSKIP("needs root, to lay a page of another user");
    }
    constexpr uid_t kNobody = 65534;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0777) == 0);
    const QString page = folder.filePath(QStringLiteral("page.html"));
    QVERIFY(WriteFile(page, kOther));
    QVERIFY(::chmod(QFile::encodeName(page).constData(), 0666) == 0);

    QVERIFY(::seteuid(kNobody) == 0);
    CDiskFileSystem disk;
    std::string ownerNotKept;
    const bool replaced = Replace(disk, page, kNew, ownerNotKept);
    QVERIFY(::seteuid(0) == 0);

    QVERIFY(replaced);
    QCOMPARE(ownerNotKept, std::string("Operation not permitted"));
    QCOMPARE(ReadFile(page), kNew);
    QCOMPARE(StatOf(page).st_uid, kNobody);
    QCOMPARE(StatOf(page).st_mode & 0777, mode_t{0666});
}

// A run that was killed while it replaced a page left its temporary file; the next run that
// writes that page removes it, whether the page changes or not, and leaves the temporary of a
// run still writing, the temporaries of other names, and names that only look alike. The
// killed run's temporary has a drawn name, so the test is run many times over.
void TestDiskFileSystem::staleTemporariesAreCleared_data() {
    QTest::addColumn<QByteArray>("old");  // empty: no page stands there
    QTest::newRow("the page changes") << kOther;
    QTest::newRow("the page stays as it is") << kNew;
    QTest::newRow("no page stands there") << QByteArray();
}

void TestDiskFileSystem::staleTemporariesAreCleared() {
    QFETCH(QByteArray, old);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("page.html"));
    QVERIFY(WriteFile(page, kOther));
    // The killed run: it was writing the changed page when it died, leaving a temporary.
    const pid_t killed = ::fork();
    QVERIFY(killed >= 0);
    if (killed == 0) {
        CDiskFileSystem disk;
        std::string error;
        std::unique_ptr<IWritableFile> file = disk.Create(Native(page), error);
        const bool written =
            file && file->Write(kNew.constData(), static_cast<std::size_t>(kNew.size()));
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(killed, &status, 0), killed);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QStringList leftBehind = Entries(folder.path());
    leftBehind.removeAll(QStringLiteral("page.html"));
    QCOMPARE(leftBehind.size(), 1);
    QVERIFY(leftBehind.front().startsWith(QStringLiteral(".page.html.")));
    // An earlier version's temporary, never locked.
    QVERIFY(WriteFile(folder.filePath(QStringLiteral(".page.html.Ab3dE9")), "left over"));
    // The live one: its writer holds the lock.
    const QString live = folder.filePath(QStringLiteral(".page.html.L1veXX"));
    QVERIFY(WriteFile(live, "being written"));
    const int liveLock = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(liveLock >= 0);
    QVERIFY(::flock(liveLock, LOCK_EX | LOCK_NB) == 0);
    // A user's own names that only look alike: six letters of one kind, or not letters.
    for (const char* kept : {".other.html.Ab3dE9", ".page.html.short", ".page.html.Ab3-E9",
                             ".page.html.backup", ".page.html.202612"}) {
        QVERIFY(WriteFile(folder.filePath(QString::fromLatin1(kept)), "not this run's"));
    }
    if (old.isEmpty()) {
        QVERIFY(QFile::remove(page));
    } else {
        QVERIFY(WriteFile(page, old));
    }

    CDiskFileSystem disk;
    std::string ownerNotKept;
    QCOMPARE(Replace(disk, page, kNew, ownerNotKept), old != kNew);
    ::close(liveLock);

    QCOMPARE(ReadFile(page), kNew);
    QCOMPARE(ReadFile(live), QByteArray("being written"));
    QCOMPARE(
        Entries(folder.path()),
        (QStringList{".other.html.Ab3dE9", ".page.html.202612", ".page.html.Ab3-E9",
                     ".page.html.L1veXX", ".page.html.backup", ".page.html.short", "page.html"}));
}

// Two runs over the same pages: the later one finds the temporary the earlier one is still
// writing, and leaves it to its writer, who then replaces the page as usual.
void TestDiskFileSystem::aRunningWriterKeepsItsTemporary() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("page.html"));
    QVERIFY(WriteFile(page, kOther));
    CDiskFileSystem earlierRun;
    std::string error;
    std::unique_ptr<IWritableFile> earlier = earlierRun.Create(Native(page), error);
    QVERIFY(earlier);
    QVERIFY(earlier->Write(kNew.constData(), static_cast<std::size_t>(kNew.size())));
    QCOMPARE(Entries(folder.path()).size(), 2);

    CDiskFileSystem laterRun;
    std::string ownerNotKept;
    const QByteArray longer = kNew + kNew;
    QVERIFY(Replace(laterRun, page, longer, ownerNotKept));
    QCOMPARE(ReadFile(page), longer);
    QCOMPARE(Entries(folder.path()).size(), 2);

    QVERIFY2(earlier->Close(), earlier->Error().c_str());
    QCOMPARE(ReadFile(page), kNew);
    QCOMPARE(Entries(folder.path()), QStringList{QStringLiteral("page.html")});
}

// A folder that may not be written keeps its pages: a changed page is not replaced, and
// the reason is the system's.
void TestDiskFileSystem::readOnlyFolderOverAPage() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("page.html"));
    QVERIFY(WriteFile(page, kOther));
    const QByteArray folderPath = QFile::encodeName(folder.path());
    QVERIFY(::chmod(folderPath.constData(), 0555) == 0);
    const bool mayWrite = ::access(folderPath.constData(), W_OK) == 0;
    CDiskFileSystem disk;
    std::string error;
    std::unique_ptr<IWritableFile> file = disk.Create(Native(page), error);
    const bool refused =
        file && !file->Write(kNew.constData(), static_cast<std::size_t>(kNew.size()));
    QVERIFY(::chmod(folderPath.constData(), 0700) == 0);
    if (mayWrite) {
        QSKIP("root may write into a folder without write permission");
    }
    QVERIFY2(file, error.c_str());
    QVERIFY(refused);
    QCOMPARE(file->Error(), std::string("Permission denied"));
    QVERIFY(file->NotReplaced());
    file.reset();
    QCOMPARE(ReadFile(page), kOther);
    QCOMPARE(Entries(folder.path()), QStringList{QStringLiteral("page.html")});
}

// The temporary name adds eight bytes; a page name at the longest a folder takes still works.
void TestDiskFileSystem::longestNameStillGetsATemporaryFile() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString name = QString(240, QChar(u'\u00E9')).left(127) + QStringLiteral("x");
    QCOMPARE(QFile::encodeName(name).size(), 255);
    const QString page = folder.filePath(name);
    QVERIFY(WriteFile(page, kOther));
    CDiskFileSystem disk;
    std::string error;
    std::unique_ptr<IWritableFile> file = disk.Create(Native(page), error);
    QVERIFY2(file, error.c_str());
    QVERIFY(file->Write(kNew.constData(), static_cast<std::size_t>(kNew.size())));
    QVERIFY2(file->Close(), file->Error().c_str());
    QCOMPARE(ReadFile(page), kNew);
    QCOMPARE(Entries(folder.path()), QStringList{name});
}

void TestDiskFileSystem::absolutePath_data() {
    QTest::addColumn<QString>("workingFolder");  // empty for a fresh temporary folder
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");  // "<wd>/" stands for the working folder

    QTest::newRow("a bare name lies in the working folder")
        << QString() << QByteArray("year.htm") << QByteArray("<wd>/year.htm");
    QTest::newRow("dots and doubled separators kept as written")
        << QString() << QByteArray("./a//../year.htm") << QByteArray("<wd>/./a//../year.htm");
    QTest::newRow("letters outside ASCII kept byte for byte") << QString()
                                                              << QByteArray(
                                                                     "ann\xC3\xA9"
                                                                     "e/calendrier.htm")
                                                              << QByteArray(
                                                                     "<wd>/ann\xC3\xA9"
                                                                     "e/calendrier.htm");
    QTest::newRow("an absolute path as given")
        << QString() << QByteArray("/web/../year.htm") << QByteArray("/web/../year.htm");
    QTest::newRow("an empty path names nothing and stays empty")
        << QString() << QByteArray() << QByteArray();
    QTest::newRow("the root folder gives one separator")
        << QStringLiteral("/") << QByteArray("year.htm") << QByteArray("/year.htm");
}

void TestDiskFileSystem::absolutePath() {
    QFETCH(QString, workingFolder);
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingFolder.isEmpty() ? folder.path() : workingFolder));
    // The system's own name for the folder, which may differ from the one it was entered by.
    const QByteArray current = QFile::encodeName(QDir::current().canonicalPath());
    const std::string full = CDiskFileSystem::AbsolutePath(given.toStdString());
    QVERIFY(QDir::setCurrent(before));
    expected.replace("<wd>/", current.endsWith('/') ? current : current + '/');
    QCOMPARE(QByteArray::fromStdString(full), expected);
}

QTEST_APPLESS_MAIN(TestDiskFileSystem)
#include "tst_diskfilesystem.moc"
