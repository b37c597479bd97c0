#pragma once

#include <QString>
#include <functional>

#include "run/ui_port.h"

class QMessageBox;
class QPushButton;
class QWidget;

namespace kinweave {

// Shows one message and returns when the user has read it. The window and its dialogs
// send every message through one of these, so tests can take them without a modal box.
using MessagePresenter =
    std::function<void(MessageKind kind, const QString& text, const QString& detail)>;

// A message box with an OK button over parent; detail goes below the text when given. With
// a front page (the finished run's summary), a button beside OK opens it in the browser.
void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text, const QString& detail,
                    const QString& frontPage = {});

// Adds the button that opens the site's front page in the system's browser; its "target"
// property holds the page's URL.
QPushButton* AddOpenSiteButton(QMessageBox& box, const QString& frontPage);

}  // namespace kinweave
