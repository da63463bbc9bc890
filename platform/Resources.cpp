#include "platform/Resources.h"

#include <QtGlobal>

void initListarResources()
{
    Q_INIT_RESOURCE(resources);
}
