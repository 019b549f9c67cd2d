// Marks the module's two exported data records.
#pragma once

#if defined(_WIN32)
#define KESTOVAR_EXPORT __declspec(dllexport)
#else
#define KESTOVAR_EXPORT __attribute__((visibility("default")))
#endif
