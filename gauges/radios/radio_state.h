// Radio state shared by the radio heads, the DME indicator and the HSI: the heads' power flags,
// the decoded copies of the simulator's frequencies and code, and the decoders that make them.
#pragma once

#include <cstdint>

#include "model/host_access.h"
#include "model/key_events.h"
#include "model/tokens.h"

extern int32_t com1PowerOn;
extern int32_t com2PowerOn;
extern int32_t nav1PowerOn;
extern int32_t nav2PowerOn;
extern int32_t adfPowerOn;
extern int32_t adfToneOn;
extern int32_t xpdrPowerOn;

extern double com1Whole, com1Fraction;
extern double com2Whole, com2Fraction;
extern double nav1Whole, nav1Fraction;
extern double nav2Whole, nav2Fraction;
extern double adfKilohertz, adfTenths;
extern double xpdrCode;
extern int32_t dmeSource;

// Decoders: whole MHz and hundredths for COM and NAV, whole kHz and tenths for the ADF (always
// tokens 16 and 18), the code as a decimal number for the transponder.
double readComWhole(int32_t token);
double readComFraction(int32_t token);
double readNavWhole(int32_t token);
double readNavFraction(int32_t token);
inline double readAdfKilohertz();
double readAdfTenths();
inline double readSquawk(int32_t token);

// The last words a decoder read and what it made of them: the ADF's and the transponder's drums
// and knobs decode the same words several times a frame. Those two decoders are inline up to the
// test that most calls pass; the decoding proper keeps its words and result here.
struct DecodedWords {
    bool known;
    uint32_t words[2];
    double value;
};
extern DecodedWords adfKilohertzDecoded, squawkDecoded;
double decodeAdfKilohertz(uint32_t w, uint32_t thousands);
double decodeSquawk(int32_t token, uint32_t v);

inline bool decodedBefore(const DecodedWords& d, uint32_t first, uint32_t second) {
    return d.known && d.words[0] == first && d.words[1] == second;
}

inline double readAdfKilohertz() {
    uint32_t w = readUintVar(tokenAdfKilohertz);
    uint32_t thousands = readUintVar(tokenAdfTenths) >= 256 ? 1 : 0;
    return decodedBefore(adfKilohertzDecoded, w, thousands) ? adfKilohertzDecoded.value
                                                            : decodeAdfKilohertz(w, thousands);
}

inline double readSquawk(int32_t token) {
    uint32_t v = readUintVar(token);
    return decodedBefore(squawkDecoded, static_cast<uint32_t>(token), v) ? squawkDecoded.value
                                                                         : decodeSquawk(token, v);
}

// The DME indicator's duties for the whole radio panel: every head off at its install, every
// copy refreshed at its pre-update.
void switchAllRadiosOff();
void refreshAllRadioCopies();
