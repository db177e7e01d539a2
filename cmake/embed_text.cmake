# Writes a text file into a C++ source as a function returning it, so the program carries it
# and needs no file beside it at run time:
#   cmake -DINPUT=file.txt -DOUTPUT=file.cpp -DFUNCTION=Name -DHEADER=core/x.h -P embed_text.cmake
# The text goes in as raw strings of at most 16 000 characters each (compilers need not take
# longer literals), joined once when first asked for.
file(READ "${INPUT}" text)
string(LENGTH "${text}" length)
set(pieces "")
set(at 0)
while(at LESS length)
    string(SUBSTRING "${text}" ${at} 16000 piece)
    string(APPEND pieces "        R\"ebbrane_text(${piece})ebbrane_text\",\n")
    math(EXPR at "${at} + 16000")
endwhile()
file(WRITE "${OUTPUT}.tmp" "// Made from ${INPUT} by cmake/embed_text.cmake; not to be edited.
#include \"${HEADER}\"

#include <string>

namespace ebbrane {

std::string_view ${FUNCTION}() {
    static const std::string text = [] {
        static constexpr const char* kPieces[] = {
${pieces}        };
        std::string joined;
        for (const char* piece : kPieces) {
            joined += piece;
        }
        return joined;
    }();
    return text;
}

} // namespace ebbrane
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
