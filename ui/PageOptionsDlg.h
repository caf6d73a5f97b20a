#pragma once

#include "calendar/PageStyleTraits.h"
#include "run/RunRequest.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class CPageOptionsDlg;
}

namespace quarnel {

// The options of a run that the main dialog has no room for, on tabs: the script that marks
// the reader's date on "Pages"; on "Events and feeds" the time zone of the event times, the
// feed beside the pages, the site's address and the months as fragments; the calendar of
// the months and a second calendar's dates on "Calendar". Each control is bound to one field
// of the run request by one row in the constructor; OK writes every bound field back, Cancel
// and Escape leave the request as it was.
class CPageOptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CPageOptionsDlg(QWidget* parent = nullptr);
    ~CPageOptionsDlg() override;

    // Shows the request's choices and, when the user accepts, takes them back into it;
    // returns QDialog's result.
    int DoModal(CRunRequest& request);

    void ShowRequest(const CRunRequest& request);
    void TakeInto(CRunRequest& request) const;

private:
    // A list of named choices for a text field: an item's data is the text it stands for,
    // and a text typed into an editable list is taken as it is.
    void BindChoice(QComboBox& box, std::string CRunRequest::*field);
    // A text field taken trimmed.
    void BindChoice(QLineEdit& edit, std::string CRunRequest::*field);
    // A check box for a yes-or-no field, offered only where the request's style can serve
    // it; disabled, it shows the field and leaves it as it was.
    void BindCheck(QCheckBox& box, bool CRunRequest::*field, bool CPageStyleTraits::*offered);
    // A list of named values for a field of any kind: the item of the request's value is
    // shown, and a value no item stands for is left as it was.
    template <typename T>
    void BindChoice(QComboBox& box, T CRunRequest::*field,
                    std::vector<std::pair<QString, T>> choices, bool CPageStyleTraits::*offered);

    struct CBinding {
        std::function<void(const CRunRequest&)> show;
        std::function<void(CRunRequest&)> take;
    };

    std::unique_ptr<Ui::CPageOptionsDlg> m_ui;
    std::vector<CBinding> m_bindings;
};

}  // namespace quarnel
