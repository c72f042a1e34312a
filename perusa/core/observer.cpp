#include "observer.h"

namespace Perusa {

DocumentObserver::DocumentObserver() = default;

DocumentObserver::~DocumentObserver() = default;

}
