#pragma once
// Lets a test drive the program under test from its own process: over a
// local socket it reads properties of named controls, clicks named buttons
// and closes the window. One request per line, tab-separated:
//   get <objectName> <property>   -> the value, percent-encoded UTF-8
//   click <objectName>            -> "ok"
//   close                         -> "ok"
// An empty name is the window itself; an unknown control answers "!missing". Clicks and the close run from the
// event loop, as a user's would.
#include <QLocalServer>
#include <QObject>

class QLocalSocket;
class QWidget;

namespace zanpo::test {

class RemoteControl : public QObject {
  Q_OBJECT
 public:
  RemoteControl(QWidget& window, const QString& serverName);

 private:
  void answer(QLocalSocket* socket);
  QByteArray handle(const QStringList& request);

  QWidget& window_;
  QLocalServer server_;
};

}  // namespace zanpo::test
