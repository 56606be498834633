/*
 * Does nothing: on the desktop the written file stays where it is.
 */
#include "output/ExportDelivery.h"

void deliverExport(const std::string&) {}
