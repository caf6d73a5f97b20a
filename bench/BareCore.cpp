// The reference for the generator's start-up: a program that links Qt Core, builds its
// application object and exits.
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
