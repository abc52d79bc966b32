// Costs of the calls the filter makes per job option: dictionary look-ups by string key and
// the hexadecimal decoder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/CFUtility.h"

// Fills the dictionary with as many keys as the argument says, then looks them up in turn. The
// look-ups use the very string objects that were stored, so comparing a found key is cheap.
static void DictionaryLookup(benchmark::State& state)
{
    CFOwned<CFMutableDictionaryRef> dict(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    std::vector<CFOwned<CFStringRef>> keys;
    for (int i = 0; i < state.range(0); ++i) {
        std::string name = "com.quarvovelstin.option." + std::to_string(i);
        keys.emplace_back(CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8));
        CFDictionarySetValue(dict.get(), keys.back().get(), CFSTR("True"));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CFDictionaryGetValueWithType(dict.get(), keys[i++ % keys.size()].get(), 3));
    }
}
BENCHMARK(DictionaryLookup)->Arg(16)->Arg(256);

static void HexDecode(benchmark::State& state)
{
    // 4096 digits decode to 2048 bytes, and the output buffer has room for one more.
    std::string text(4096, 'A');
    std::vector<char> out(2049);
    for (auto _ : state)
        benchmark::DoNotOptimize(QVCStringDecode(text.c_str(), out.data(), 4096));
    // The rate counts the digits read, not the bytes they decode to.
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(HexDecode);
