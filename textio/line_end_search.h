// The search of a line reader: the first byte that ends a line or the file.
#pragma once

#include <cstdint>

// The first CR, LF or byte 26 (which ends a file) in [from, end), or `end`
// when there is none. One pass over the bytes finds all three.
const char* FindLineEndByte(const char* from, const char* end);

// Each form of the search by itself, so that the tests check them all.
// The portable form, for any processor.
const char* FindLineEndBytePortable(const char* from, const char* end);
#if defined(__SSE2__)
// 16 bytes at a time, on a processor with SSE2 (every x86-64).
const char* FindLineEndByteSse2(const char* from, const char* end);
#endif
#if defined(__x86_64__)
// 32 bytes at a time, on a processor with AVX2.
const char* FindLineEndByteAvx2(const char* from, const char* end);
// Whether this processor has AVX2, so that FindLineEndByteAvx2 may run.
bool ProcessorHasAvx2();
// 64 bytes at a time, on a processor with AVX-512BW.
const char* FindLineEndByteAvx512(const char* from, const char* end);
// Whether this processor has AVX-512BW (and its system keeps the state of
// it), so that FindLineEndByteAvx512 may run.
bool ProcessorHasAvx512Bw();
#endif

// The same search, adding to `tabs` the TABs it passes: those before the
// byte it finds, or before `end`. The count of a line's cells comes in the
// pass that finds its end.
const char* FindLineEndByteCountingTabs(const char* from, const char* end, std::uint64_t& tabs);
// Its forms by themselves, for the tests: a byte at a time on any processor,
const char* FindLineEndByteCountingTabsPortable(const char* from, const char* end,
                                                std::uint64_t& tabs);
#if defined(__SSE2__)
// 16 bytes at a time with a byte counter of TABs in each lane (SSE2),
const char* FindLineEndByteCountingTabsSse2(const char* from, const char* end, std::uint64_t& tabs);
#endif
#if defined(__x86_64__)
// and 32 bytes at a time, the same with AVX2 (ProcessorHasAvx2).
const char* FindLineEndByteCountingTabsAvx2(const char* from, const char* end, std::uint64_t& tabs);
#endif
#if defined(__aarch64__)
// 16 bytes at a time with a byte counter in each lane (NEON, on arm64).
const char* FindLineEndByteCountingTabsNeon(const char* from, const char* end, std::uint64_t& tabs);
#endif
