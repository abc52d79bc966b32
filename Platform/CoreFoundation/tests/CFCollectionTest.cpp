/*
 * Checks booleans, numbers, dictionaries, arrays, data and URLs through their C calls. The tests
 * share no state: each makes its own objects and holds the created ones in CFOwned, which releases
 * them at the end of the scope. Retain counts are read directly to show who owns a value, so an
 * extra reference held anywhere would change the expected numbers. Comparing pointers instead of
 * using CFEqual shows that a container gives back the very object it was given.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "CoreFoundation/CoreFoundation.h"

TEST(CFCollections, BooleanIsATypeOfItsOwn)
{
    int one = 1;
    CFOwned<CFNumberRef> n(CFNumberCreate(nullptr, kCFNumberIntType, &one));
    EXPECT_NE(CFGetTypeID(kCFBooleanTrue), CFGetTypeID(n.get()));
    EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
    // The number 1 and true differ even by value, so code that reads settings can tell them apart.
    EXPECT_FALSE(CFEqual(kCFBooleanTrue, n.get()));
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
}

TEST(CFCollections, NumberConversionsReportLoss)
{
    double half = 2.5;
    CFOwned<CFNumberRef> d(CFNumberCreate(nullptr, kCFNumberDoubleType, &half));
    int i = 0;
    // The call returns false because the fraction is lost, yet it still stores the truncated 2.
    EXPECT_FALSE(CFNumberGetValue(d.get(), kCFNumberIntType, &i));
    EXPECT_EQ(i, 2);
    // 2 to the power of 40 needs more than 32 bits, so the narrow read reports loss and the 64-bit
    // read gives it back whole.
    int64_t big = 1LL << 40;
    CFOwned<CFNumberRef> b(CFNumberCreate(nullptr, kCFNumberSInt64Type, &big));
    EXPECT_FALSE(CFNumberGetValue(b.get(), kCFNumberSInt32Type, &i));
    int64_t back = 0;
    EXPECT_TRUE(CFNumberGetValue(b.get(), kCFNumberSInt64Type, &back));
    EXPECT_EQ(back, big);
    // The largest integer has no double of its own: read as one it rounds up, and says so.
    int64_t largest = INT64_MAX;
    CFOwned<CFNumberRef> l(CFNumberCreate(nullptr, kCFNumberSInt64Type, &largest));
    double rounded = 0;
    EXPECT_FALSE(CFNumberGetValue(l.get(), kCFNumberDoubleType, &rounded));
    EXPECT_EQ(rounded, 9223372036854775808.0);
    int two = 2;
    double two_d = 2.0;
    CFOwned<CFNumberRef> a(CFNumberCreate(nullptr, kCFNumberIntType, &two));
    CFOwned<CFNumberRef> c(CFNumberCreate(nullptr, kCFNumberDoubleType, &two_d));
    // Equal numbers must hash alike whatever type they were made from, or a lookup with 2.0 could
    // miss an entry stored under 2.
    EXPECT_TRUE(CFEqual(a.get(), c.get()));
    EXPECT_EQ(CFHash(a.get()), CFHash(c.get()));
}

TEST(CFCollections, DictionaryRetainsAndCopiesMutableKeys)
{
    CFOwned<CFMutableDictionaryRef> dict(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    CFOwned<CFMutableStringRef> key(CFStringCreateMutable(nullptr, 0));
    CFStringAppendCString(key.get(), "MediaType", kCFStringEncodingUTF8);
    CFOwned<CFStringRef> value(CFStringCreateWithCString(nullptr, "Plain", kCFStringEncodingUTF8));
    CFDictionarySetValue(dict.get(), key.get(), value.get());
    // One reference belongs to the local owner, the other to the dictionary.
    EXPECT_EQ(CFGetRetainCount(value.get()), 2);
    // The caller's key now reads "MediaTypeX". The dictionary holds its own copy, so the entry
    // stays under "MediaType" and the changed key finds nothing.
    CFStringAppendCString(key.get(), "X", kCFStringEncodingUTF8);
    EXPECT_EQ(CFDictionaryGetValue(dict.get(), CFSTR("MediaType")), value.get());
    EXPECT_FALSE(CFDictionaryContainsKey(dict.get(), key.get()));

    CFDictionaryAddValue(dict.get(), CFSTR("MediaType"), kCFBooleanTrue);  // keeps the old value
    EXPECT_EQ(CFDictionaryGetValue(dict.get(), CFSTR("MediaType")), value.get());
    CFDictionaryReplaceValue(dict.get(), CFSTR("Absent"), kCFBooleanTrue);  // adds nothing
    EXPECT_EQ(CFDictionaryGetCount(dict.get()), 1);
    CFDictionaryRemoveValue(dict.get(), CFSTR("MediaType"));
    // Removing the entry gave up the dictionary's reference, which leaves the local one.
    EXPECT_EQ(CFGetRetainCount(value.get()), 1);
    EXPECT_EQ(CFDictionaryGetCount(dict.get()), 0);
}

TEST(CFCollections, ArrayBoundsGiveNullNotACrash)
{
    const void* values[] = {CFSTR("a"), CFSTR("b")};
    CFOwned<CFArrayRef> array(CFArrayCreate(nullptr, values, 2, &kCFTypeArrayCallBacks));
    EXPECT_EQ(CFArrayGetValueAtIndex(array.get(), -1), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(array.get(), 2), nullptr);
    EXPECT_EQ(CFArrayGetFirstIndexOfValue(array.get(), CFRangeMake(0, 2), CFSTR("b")), 1);
    CFOwned<CFMutableArrayRef> m(CFArrayCreateMutableCopy(nullptr, 0, array.get()));
    // An index past the end changes nothing. The insertion then gives z, a, b, and sorting all
    // three gives a, b, z, so "z" ends at index 2.
    CFArrayRemoveValueAtIndex(m.get(), 5);
    CFArrayInsertValueAtIndex(m.get(), 0, CFSTR("z"));
    CFArraySortValues(m.get(), CFRangeMake(0, 3),
                      [](const void* a, const void* b, void*) {
                          return CFStringCompare(static_cast<CFStringRef>(a),
                                                 static_cast<CFStringRef>(b), 0);
                      },
                      nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(m.get(), 2), CFSTR("z"));
}

TEST(CFCollections, ReferenceCountsAreAtomic)
{
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("x"), 1));
    std::vector<std::thread> threads;
    // Eight threads make 10000 balanced pairs each. A single lost update would leave a count other
    // than 1 or free the data too early.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
                CFRelease(CFRetain(data.get()));
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(CFGetRetainCount(data.get()), 1);
}

TEST(CFCollections, FileURLsRoundTripPaths)
{
    // The last argument says that the path is a folder, which adds the closing slash to the URL.
    // The space becomes %20, and reading the path back undoes both.
    CFOwned<CFURLRef> url(CFURLCreateWithFileSystemPath(
        nullptr, CFSTR("/Library/Printers/QUARVOVELSTIN/V4620 x/Plist"), kCFURLPOSIXPathStyle,
        true));
    EXPECT_TRUE(CFEqual(CFURLGetString(url.get()),
                        CFSTR("file:///Library/Printers/QUARVOVELSTIN/V4620%20x/Plist/")));
    CFOwned<CFStringRef> path(CFURLCopyFileSystemPath(url.get(), kCFURLPOSIXPathStyle));
    EXPECT_TRUE(CFEqual(path.get(), CFSTR("/Library/Printers/QUARVOVELSTIN/V4620 x/Plist")));

    CFOwned<CFURLRef> web(
        CFURLCreateWithString(nullptr, CFSTR("https://192.0.2.7:8443/DevAPI?x=1"), nullptr));
    ASSERT_TRUE(web);
    CFOwned<CFStringRef> host(CFURLCopyHostName(web.get()));
    EXPECT_TRUE(CFEqual(host.get(), CFSTR("192.0.2.7")));
    EXPECT_EQ(CFURLGetPortNumber(web.get()), 8443);
    CFOwned<CFStringRef> webPath(CFURLCopyPath(web.get()));
    EXPECT_TRUE(CFEqual(webPath.get(), CFSTR("/DevAPI")));
    // Only a file URL has a file system path; this one is https.
    EXPECT_EQ(CFURLCopyFileSystemPath(web.get(), kCFURLPOSIXPathStyle), nullptr);
    EXPECT_EQ(CFURLCreateWithString(nullptr, CFSTR("not a url"), nullptr), nullptr);
}
