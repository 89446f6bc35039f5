#include "cmd/vornalt/params.h"

namespace vornalt {}
