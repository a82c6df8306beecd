#include "io/online.h"

#include <QNetworkInformation>

namespace zanpo {

bool isProbablyOnline() {
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
    return true;
  return QNetworkInformation::instance()->reachability() !=
         QNetworkInformation::Reachability::Disconnected;
}

}  // namespace zanpo
