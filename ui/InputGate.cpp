/*
 * Filters the events of the whole application and swallows user input unless it is meant for the
 * one open window; painting, timers and other events pass, so the held windows still redraw.
 */
#include "InputGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quarnel {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::Drop:
        // Close counts as input, so a held window cannot be closed from its title bar either.
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

CInputGate::CInputGate(const QWidget& open) : m_open(open) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool CInputGate::eventFilter(QObject* watched, QEvent* event) {
    if (!IsUserInput(event->type())) {
        return false;
    }
    if (const auto* widget = qobject_cast<const QWidget*>(watched)) {
        return widget->window() != &m_open;
    }
    // Input reaches the native window before its widgets, so both are checked. Until the open
    // widget has a native window, the handle is null and matches none.
    if (const auto* window = qobject_cast<const QWindow*>(watched)) {
        return window != m_open.windowHandle();
    }
    return false;
}

}  // namespace quarnel
