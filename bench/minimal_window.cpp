// The yardstick of the start-up benchmark: a plain Qt Widgets window of the
// main window's size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setFixedSize(850, 670);
  window.show();
  return app.exec();
}
