// Units and constants the gauges and the reference host share.
#pragma once

constexpr double feetPerMetre = 3.28084;

// Temperatures come as degrees Rankine.
constexpr double rankineAtFahrenheitZero = 459.67;
constexpr double rankineAtCelsiusZero = 491.67;
constexpr double celsiusFromRankine(double rankine) {
    return (rankine - rankineAtFahrenheitZero - 32) * 0.5555555555555556;
}
constexpr double rankineFromCelsius(double celsius) {
    return celsius * 1.8 + rankineAtCelsiusZero;
}

// Volts: the instruments' power threshold. At exactly this supply some gauges count as powered
// and some do not, as each one's own comparison shows.
constexpr double lowestSupply = 20;

// Fuel: the tank level tokens read this for a full tank (2 to the power 23).
constexpr double fullTankLevel = 8388608;
constexpr double kilogramsPerGallon = 2.9944689768;
constexpr double kilogramsPerPound = 0.453592;
