// The reference for the dialog program's start-up: a plain QApplication and a QDialog holding
// the main dialog's widgets, of the same kinds and in the same layouts, with the same texts
// and list items, shown modally. It names nothing, loads no icon, form, store or help.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

QComboBox* MonthBox() {
    auto* box = new QComboBox;
    for (const char* month : {"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"}) {
        box->addItem(QString::fromLatin1(month));
    }
    return box;
}

// The year box is an edit field carrying its own two arrow buttons.
QLineEdit* YearBox() {
    auto* box = new QLineEdit(QStringLiteral("2001"));
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* button = new QToolButton(box);
        button->setArrowType(arrow);
    }
    return box;
}

// Five colour lists of the palette's sixteen colours and "Custom...", each with its own item
// delegate as the colour lists have, under their captions, a preview and two notes.
void ColorsDialog(QDialog& parent) {
    auto* colors = new QDialog(&parent);
    auto* grid = new QGridLayout(colors);
    int column = 0;
    for (const char* caption : {"Foreground", "Background", "Page", "Month", "Day"}) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), 0, column++);
    }
    for (int role = 0; role < 5; ++role) {
        auto* list = new QComboBox;
        for (int i = 0; i < 16; ++i) {
            list->addItem(QString());
        }
        list->addItem(QStringLiteral("Custom..."));
        list->setItemDelegate(new QStyledItemDelegate(list));
        grid->addWidget(list, 1, role);
    }
    grid->addWidget(new QWidget, 2, 0, 1, 5);
    grid->addWidget(new QLabel(QString()), 3, 0, 1, 5);
    grid->addWidget(
        new QLabel(QStringLiteral("The close box keeps these colors; Escape discards them.")), 4, 0,
        1, 5);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    auto* grid = new QGridLayout(&dialog);
    grid->addWidget(new QLabel(QStringLiteral("&From")), 0, 0);
    grid->addWidget(MonthBox(), 0, 1);
    grid->addWidget(YearBox(), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("&To")), 1, 0);
    grid->addWidget(MonthBox(), 1, 1);
    grid->addWidget(YearBox(), 1, 2);
    grid->addWidget(new QCheckBox(QStringLiteral("Display day of week")), 2, 0, 1, 3);

    // The classic pages' two weekdays, and the modern pages' list of them, hidden.
    auto* firstDay = new QGroupBox(QStringLiteral("&First day of week"));
    auto* days = new QHBoxLayout(firstDay);
    days->addWidget(new QRadioButton(QStringLiteral("Sunday")));
    days->addWidget(new QRadioButton(QStringLiteral("Monday")));
    auto* weekStart = new QComboBox;
    weekStart->addItems({QStringLiteral("As the language does"), QStringLiteral("Sunday"),
                         QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                         QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                         QStringLiteral("Friday"), QStringLiteral("Saturday")});
    weekStart->setVisible(false);
    days->addWidget(weekStart);
    grid->addWidget(firstDay, 3, 0, 1, 3);

    grid->addWidget(new QCheckBox(QStringLiteral("&Week numbers")), 4, 0, 1, 3);
    grid->addWidget(new QCheckBox(QStringLiteral("One file per month")), 5, 0, 1, 3);
    grid->addWidget(new QCheckBox(QStringLiteral("Add links to previous/next month")), 6, 0, 1, 3);

    auto* language = new QHBoxLayout;
    language->addWidget(new QLabel(QStringLiteral("Output language")));
    // The language list takes typing, which searches it.
    auto* languages = new QComboBox;
    languages->setEditable(true);
    languages->setInsertPolicy(QComboBox::NoInsert);
    languages->addItems({QStringLiteral("English"), QStringLiteral("Français")});
    language->addWidget(languages);
    grid->addLayout(language, 7, 0, 1, 3);

    auto* style = new QHBoxLayout;
    style->addWidget(new QLabel(QStringLiteral("Page &style")));
    auto* styles = new QComboBox;
    styles->addItems({QStringLiteral("Classic"), QStringLiteral("Modern")});
    style->addWidget(styles);
    grid->addLayout(style, 8, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("&Colors")));
    buttons->addWidget(new QPushButton(QStringLiteral("&Events…")));
    buttons->addWidget(new QPushButton(QStringLiteral("&Page options…")));
    buttons->addStretch();
    auto* generate = new QPushButton(QStringLiteral("&Generate"));
    generate->setDefault(true);
    buttons->addWidget(generate);
    // The help button opens its own menu of the help and the About box.
    auto* help = new QToolButton;
    help->setText(QStringLiteral("?"));
    help->setPopupMode(QToolButton::InstantPopup);
    auto* helpMenu = new QMenu(help);
    helpMenu->addAction(QStringLiteral("&Help"));
    helpMenu->addAction(QStringLiteral("&About Quarnel..."));
    help->setMenu(helpMenu);
    buttons->addWidget(help);
    grid->addLayout(buttons, 9, 0, 1, 3);

    // The main dialog also owns, unshown, its colour scheme dialog, built with its widgets,
    // and its window menu.
    ColorsDialog(dialog);
    new QMenu(&dialog);

    dialog.exec();
    return 0;
}
