#pragma once

#include <QApplication>

namespace quarnel {

// The program as a whole: names itself so that the settings store lands under
// Pelmora/Quarnel, shows the main dialog at once whatever the command line holds, and ends
// when the dialog closes. Nothing is written at exit.
class CGeneratorApp : public QApplication {
    Q_OBJECT

public:
    CGeneratorApp(int& argc, char** argv);

    // Whether Qt could reach a graphical display, judged from the environment before a
    // CGeneratorApp is made, since Qt aborts when its windowing platform finds none.
    static bool DisplayReachable();

    int Run();
};

}  // namespace quarnel
