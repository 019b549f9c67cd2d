/*
 * Painters that draw nothing and, by returning false, report every bitmap as not theirs.
 */
#include "art.h"

bool paintFlight(Canvas&) { return false; }
bool paintNav(Canvas&) { return false; }
bool paintRadios(Canvas&) { return false; }
bool paintEngine(Canvas&) { return false; }
bool paintSystems(Canvas&) { return false; }
bool paintPanel(Canvas&) { return false; }
