/*
 * Supplies the wording for the engine's error messages. Two tables pair numbers with texts, one
 * for what went wrong and one for where, and a shared lookup turns either table into a function
 * that the run time can call by name. The engine passes a number and gets a string back, or NIL
 * when the table has no such number.
 */
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "programs/engine_callbacks.h"

namespace helpcore::programs {
namespace {

struct Text {
  int number;
  std::string_view text;
};

// The gaps are numbers without a text here, which are answered with NIL. The order does not matter
// to the lookup, but a number must not occur twice, as only its first row would be found.
constexpr Text kBySubcode[] = {
    {1, "No Open DBV"},
    {2, "Bad DBV version"},
    {4, "Bad Type, Record is corrupt"},
    {5, "Bad Alias"},
    {6, "Out Of Memory"},
    {16, "Internal Cache memory corruption"},
    {17, "Invalid Array Write Length"},
    {18, "Hdr Lock failure"},
    {19, "Hdr Read failure"},
    {20, "Use Lock failure"},
    {21, "Not A ZarnFile"},
    {25, "Bad DBV work area"},
    {26, "No File open in specified Work Area"},
    {28, "Corruption in deleted space! Run V_RECOVER()"},
    {30, "Corruption in cache! Run V_RECOVER()"},
    {31, "DBF memo-field does not match DBV data"},
    {32, "DBV memo-field has unknown type"},
    {34, "Too Few Params"},
    {35, "Invalid Param"},
    {36, "ZarnFile internal error"},
    {37, "Attempt to up DBV to latest version failed"},
    {38, "No error set in v_topptr() failure"},
    {41, "Invalid DBF memo-field"},
    {44, "Internal corruption.  Run V_RECOVER()"},
    {48, "Array Element Bad"},
    {50, "Corrupt DBV, run V_RECOVER()"},
    {52, "Invalid DBF Record size"},
    {53, "Invalid DBF Header"},
    {65, "Missing External function V_ARRAY_RE()"},
    {66, "Array could not be rebuilt"},
    {67, "Buffer fault"},
    {72, "Alias already in use"},
    {75, "String in array too long"},
    {76, "Array too large"},
    {81, "Read failed"},
    {82, "Create failed"},
    {83, "Open failed"},
    {84, "Write failed"},
};

// These numbers are counted apart from the subcodes: 1 is "No Open DBV" above and "init_cache"
// here. Texts may repeat, as "DELETE" does for 94 and 119, and case tells "use" for 2 from "USE"
// for 4.
constexpr Text kBySite[] = {
    {1, "init_cache"},
    {2, "use"},
    {3, "commit_cache"},
    {4, "USE"},
    {5, "write_token"},
    {9, "select"},
    {11, "REPLACE"},
    {12, "SETCMP"},
    {15, "CREATE"},
    {18, "INIT_BUFF"},
    {22, "replace_stream"},
    {23, "ins_data"},
    {28, "RETRIEVE"},
    {29, "retrieve_stream"},
    {33, "hdr_lock"},
    {34, "byte_lock"},
    {35, "ARRPUT_GUTS"},
    {36, "INIT_FILE"},
    {37, "FLUSH_BUFF"},
    {43, "topptr"},
    {45, "free"},
    {46, "TESTTOKEN"},
    {61, "create"},
    {62, "vlftoken"},
    {63, "REPLACE_ARRAY"},
    {67, "QRY_DBV"},
    {70, "query"},
    {73, "chk_cache"},
    {74, "recover"},
    {77, "SELECT"},
    {85, "CLOSE"},
    {91, "ARR_NEXT"},
    {94, "DELETE"},
    {98, "TOPPTR"},
    {109, "read_free_node"},
    {110, "write_node"},
    {113, "alloc"},
    {114, "free_memory"},
    {117, "node_search"},
    {119, "DELETE"},
};

// NIL for an unknown number, which makes the engine show the number itself.
platform::Function look_up_in(std::span<const Text> texts, const char* before = "",
                              const char* behind = "") {
  // The function outlives this call, and it copies only the span and the two pointers. What they
  // point to must therefore last as long as the function, as the constant tables and literals do.
  return [=](platform::Arguments arguments) -> platform::Value {
    if (arguments.empty()) return platform::nil;
    const auto found = std::ranges::find(texts, arguments[0].integer(), &Text::number);
    if (found == texts.end()) return platform::nil;
    // With the brackets passed for sites, number 4 gives " (USE)".
    return std::string{before}.append(found->text).append(behind);
  };
}

}  // namespace

// With both defined, subcode 21 at site 2 reads "Not A ZarnFile (use)". The blank belongs to the
// second part, so a description shown alone has none trailing.
void define_error_texts(platform::Runtime& runtime) {
  runtime.define("V_ERRDESC", look_up_in(kBySubcode));
  // The engine joins the two with nothing between them.
  runtime.define("_V__FUNCNA", look_up_in(kBySite, " (", ")"));
}

}  // namespace helpcore::programs
