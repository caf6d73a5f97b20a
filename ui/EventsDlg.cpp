#include "EventsDlg.h"

#include "ProgramText.h"
#include "Prompts.h"
#include "settings/SettingsStore.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"
#include "ui_EventsDlg.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>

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
    m_ui->files->header()->setSectionResizeMode(kPathColumn, QHeaderView::Stretch);
    m_ui->files->header()->setSectionResizeMode(kHolidaysColumn, QHeaderView::ResizeToContents);
    m_ui->files->header()->setStretchLastSection(false);
    connect(m_ui->add, &QPushButton::clicked, this, &CEventsDlg::OnAdd);
    connect(m_ui->remove, &QPushButton::clicked, this, &CEventsDlg::OnRemove);
    connect(m_ui->files, &QTreeWidget::itemSelectionChanged, this, &CEventsDlg::OnSelectionChanged);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CEventsDlg::~CEventsDlg() = default;

int CEventsDlg::DoModal() {
    ShowFiles(LoadEventFiles(m_store));
    m_ui->files->setFocus();
    const int result = exec();
    if (result == QDialog::Accepted) {
        SaveEventFiles(m_store, Files());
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
        files.push_back({item->data(kPathColumn, Qt::UserRole).toString(),
                         item->checkState(kHolidaysColumn) == Qt::Checked});
    }
    return files;
}

void CEventsDlg::ShowFiles(const std::vector<CEventFile>& files) {
    m_ui->files->clear();
    for (const CEventFile& file : files) {
        AddFile(file);
    }
    OnSelectionChanged();
}

void CEventsDlg::AddFile(const CEventFile& file) {
    auto* item = new QTreeWidgetItem(m_ui->files);
    item->setText(kPathColumn, QDir::toNativeSeparators(file.path));
    item->setData(kPathColumn, Qt::UserRole, file.path);
    item->setToolTip(kPathColumn, QDir::toNativeSeparators(file.path));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kHolidaysColumn, file.holidays ? Qt::Checked : Qt::Unchecked);
}

void CEventsDlg::OnAdd() {
    const std::vector<CEventFile> shown = Files();
    for (const QString& path : m_prompts.AskCalendarFiles(this)) {
        const bool listed = std::any_of(shown.begin(), shown.end(),
                                        [&](const CEventFile& file) { return file.path == path; });
        if (!listed) {
            AddFile({path, false});
        }
    }
    m_ui->files->resizeColumnToContents(kPathColumn);
}

void CEventsDlg::OnRemove() {
    qDeleteAll(m_ui->files->selectedItems());
}

void CEventsDlg::OnSelectionChanged() {
    m_ui->remove->setEnabled(!m_ui->files->selectedItems().isEmpty());
}

}  // namespace quarnel
