/*
 * Accepts an exported file's path and returns without using it.
 */
#include "lab/ExportDelivery.h"

void deliverExport(const std::string&) {}
