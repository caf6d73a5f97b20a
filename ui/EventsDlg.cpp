/*
 * Edits the list of calendar files, the holiday mark of each and the choice for private events.
 * DoModal loads the store into the widgets, runs the dialog and writes back only if it was
 * accepted, so the widgets hold the sole working copy in between. Files arrive from the prompt or
 * from a drop, and both go through AddFiles. The Remove button and the Delete key act on the same
 * items, found by ActedOn.
 */
#include "EventsDlg.h"

#include "DroppedCalendars.h"
#include "ProgramText.h"
#include "Prompts.h"
#include "settings/SettingsStore.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"
#include "ui_EventsDlg.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace quarnel {

namespace {

constexpr int kPathColumn = 0;
constexpr int kHolidaysColumn = 1;

}  // namespace

CEventsDlg::CEventsDlg(CSettingsStore& store, IPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::CEventsDlg>()),
      m_store(store),
      m_prompts(prompts) {
    m_ui->setupUi(this);
    // The path takes the room that the check box column leaves, so neither heading is cut.
    QHeaderView& header = *m_ui->files->header();
    header.setSectionResizeMode(kPathColumn, QHeaderView::Stretch);
    // The style's own measure of a heading leaves some fonts a few pixels short of it; a
    // line's height of margin fits the heading in any font.
    const QFontMetrics metrics = header.fontMetrics();
    header.setSectionResizeMode(kHolidaysColumn, QHeaderView::Fixed);
    header.resizeSection(kHolidaysColumn, metrics.horizontalAdvance(
                                              m_ui->files->headerItem()->text(kHolidaysColumn)) +
                                              2 * metrics.height());
    header.setStretchLastSection(false);
    // Room for the longest choice beside the frame and the arrow, about two lines' height in
    // every style; the list's own estimate leaves some fonts a few pixels short.
    QComboBox& choice = *m_ui->privateEvents;
    int longest = 0;
    for (int item = 0; item < choice.count(); ++item) {
        longest = std::max(longest, choice.fontMetrics().horizontalAdvance(choice.itemText(item)));
    }
    choice.setMinimumWidth(longest + 2 * choice.fontMetrics().height());
    // The list has the focus and would handle Space and Delete itself; the filter sees them first.
    m_ui->files->installEventFilter(this);
    setAcceptDrops(true);
    connect(m_ui->add, &QPushButton::clicked, this, &CEventsDlg::OnAdd);
    connect(m_ui->remove, &QPushButton::clicked, this, &CEventsDlg::OnRemove);
    connect(m_ui->files, &QTreeWidget::itemSelectionChanged, this, &CEventsDlg::OnSelectionChanged);
    // Both signals are needed, because ActedOn falls back on the current item when nothing is
    // selected.
    connect(m_ui->files, &QTreeWidget::currentItemChanged, this, &CEventsDlg::OnSelectionChanged);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CEventsDlg::~CEventsDlg() = default;

int CEventsDlg::DoModal() {
    // Loading at each showing drops whatever an earlier, cancelled showing left in the widgets.
    ShowFiles(LoadEventFiles(m_store));
    m_ui->privateEvents->setCurrentIndex(static_cast<int>(LoadPrivateEvents(m_store)));
    // The first file is the current one from the start, so that the keys act on it at once.
    if (m_ui->files->topLevelItemCount() > 0) {
        // NoUpdate makes the item current without selecting it; ActedOn still finds it, so Delete
        // works at once.
        m_ui->files->setCurrentItem(m_ui->files->topLevelItem(0), kPathColumn,
                                    QItemSelectionModel::NoUpdate);
    }
    m_ui->files->setFocus();
    const int result = exec();
    if (result == QDialog::Accepted) {
        SaveEventFiles(m_store, Files());
        SavePrivateEvents(m_store, PrivateChoice());
        // The setters run first and Sync then reports whether the store could be written. A
        // failure is told to the user, but the result stays Accepted.
        if (!m_store.Sync()) {
            const std::string location = m_store.Location().toStdString();
            m_prompts.ShowMessage(
                parentWidget(),
                ProgramText(strings::Format(strings::Translated(strings::kEventFilesNotSaved),
                                            {location})));
        }
    }
    return result;
}

std::vector<CEventFile> CEventsDlg::Files() const {
    std::vector<CEventFile> files;
    for (int i = 0; i < m_ui->files->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_ui->files->topLevelItem(i);
        // The path comes from the user data, not from the visible text, whose separators are the
        // platform's own.
        files.push_back({item->data(kPathColumn, Qt::UserRole).toString(),
                         item->checkState(kHolidaysColumn) == Qt::Checked});
    }
    return files;
}

// The list's items are in the order of the choices.
static_assert(static_cast<int>(PrivateEvents::Hide) == 0 &&
              static_cast<int>(PrivateEvents::Busy) == 1 &&
              static_cast<int>(PrivateEvents::Show) == 2);

PrivateEvents CEventsDlg::PrivateChoice() const {
    // Valid only while the form lists its choices in the enum's order; the assertion above pins
    // the enum's side of that.
    return static_cast<PrivateEvents>(m_ui->privateEvents->currentIndex());
}

void CEventsDlg::ShowFiles(const std::vector<CEventFile>& files) {
    m_ui->files->clear();
    for (const CEventFile& file : files) {
        AddFile(file);
    }
    // Also brings the Remove button up to date when there are no files to add.
    OnSelectionChanged();
}

// Giving the tree as parent appends the item and makes the tree its owner.
void CEventsDlg::AddFile(const CEventFile& file) {
    auto* item = new QTreeWidgetItem(m_ui->files);
    const QString shown = QDir::toNativeSeparators(file.path);
    item->setText(kPathColumn, shown);
    // Files and AddFiles work with this unconverted path, so saving gives back what was loaded and
    // the duplicate test compares like with like.
    item->setData(kPathColumn, Qt::UserRole, file.path);
    item->setToolTip(kPathColumn, shown);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kHolidaysColumn, file.holidays ? Qt::Checked : Qt::Unchecked);
    // The check box has no text of its own; a screen reader names it after its file.
    item->setData(kHolidaysColumn, Qt::AccessibleTextRole,
                  tr("Holidays: %1").arg(QFileInfo(file.path).fileName()));
}

// A path already in the list is skipped, so adding it again keeps its place and its holiday mark.
// New files start unmarked.
void CEventsDlg::AddFiles(const QStringList& paths) {
    const std::vector<CEventFile> shown = Files();
    for (const QString& path : paths) {
        const bool listed = std::any_of(shown.begin(), shown.end(),
                                        [&](const CEventFile& file) { return file.path == path; });
        if (!listed) {
            AddFile({path, false});
        }
    }
    m_ui->files->resizeColumnToContents(kPathColumn);
    OnSelectionChanged();
}

// A selection wins over the current item: with three files selected and a fourth current, the
// three are returned. With none selected it is the current one, and an empty result means there is
// nothing to act on.
QList<QTreeWidgetItem*> CEventsDlg::ActedOn() const {
    QList<QTreeWidgetItem*> items = m_ui->files->selectedItems();
    if (items.isEmpty() && m_ui->files->currentItem() != nullptr) {
        items.append(m_ui->files->currentItem());
    }
    return items;
}

// Returning true ends the key press here, and false lets the list handle it as usual.
bool CEventsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_ui->files || event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the bare keys are taken, so Shift+Delete or Ctrl+Space keeps the list's own meaning.
    if (key->modifiers() != Qt::NoModifier) {
        return false;
    }
    if (key->key() == Qt::Key_Space) {
        OnToggleHolidays();
        return true;
    }
    if (key->key() == Qt::Key_Delete) {
        OnRemove();
        return true;
    }
    return false;
}

void CEventsDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends no drop to a widget that has not accepted the drag, so a drag without calendar
    // files is turned away here.
    if (!DroppedCalendars(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CEventsDlg::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedCalendars(event->mimeData());
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    AddFiles(paths);
}

void CEventsDlg::OnAdd() {
    // A cancelled prompt gives an empty list, which adds nothing.
    AddFiles(m_prompts.AskCalendarFiles(this));
}

void CEventsDlg::OnRemove() {
    // ActedOn returns a list of its own, so it stays intact while the items go. Deleting a
    // QTreeWidgetItem also takes it out of the tree.
    qDeleteAll(ActedOn());
    OnSelectionChanged();
}

// Works on the current item alone, even when several are selected, unlike removal.
void CEventsDlg::OnToggleHolidays() {
    QTreeWidgetItem* item = m_ui->files->currentItem();
    if (item != nullptr) {
        item->setCheckState(kHolidaysColumn, item->checkState(kHolidaysColumn) == Qt::Checked
                                                 ? Qt::Unchecked
                                                 : Qt::Checked);
    }
}

void CEventsDlg::OnSelectionChanged() {
    // Remove is enabled exactly when OnRemove would find something to delete.
    m_ui->remove->setEnabled(!ActedOn().isEmpty());
}

}  // namespace quarnel
