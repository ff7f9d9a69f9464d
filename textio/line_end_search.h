// The search of a line reader: the first byte that ends a line or the file.
#pragma once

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
