// recordio/recordio.h: the text record layer that every tool reads and writes through.
//
// Reading: a `source` delivers lines (standard input or a file opened by name). On top of it,
// free-form reads of integers and reals behave as the Fortran list-directed reader of the
// reference runtime does: items are separated by blanks (space, tab, carriage return), commas or
// semicolons and by line ends; a list longer than its line goes on into the following lines; the
// rest of the last line used is skipped; a read of no items skips one line. Repeat counts
// (`3*1.0`), slashes and empty values (two commas with nothing between) are not taken: they read
// as an unreadable value. This header is the one place that defines that syntax: the tokens of a
// line, the grammar of numbers and the way a read goes on over lines.
//
// Writing: edit fields Ew.d, Fw.d, Iw and A exactly as the reference runtime writes them, a
// small format interpreter over them, free-form lines, and a `sink` that writes whole lines to
// standard output or to a file, opened with no status or to be replaced only when complete.
//
// Failure channels, each one function:
//   io_fail      a read, open or write the caller cannot go on from: "tool: what" on standard
//                error, exit status 2 (standard output is flushed first, so lines written
//                before the failure stay).
//   warn         one line "tool: what" on standard error; the tool goes on.
//   stop_normal  the normal stop: flush standard output (io_fail if that fails), exit 0.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace recordio {

namespace detail {
struct placement;
}

constexpr int field_len = 200;  // a file name or message line held in a fixed text field

// ---------------------------------------------------------------------------------------------
// The tool and its failure channels
// ---------------------------------------------------------------------------------------------

// Names the tool in every report ("gausspick: ..."). Call first thing in main.
void set_tool(const char* name);
const char* tool();

// The project's version ("0.1.0"), which every tool's --version shows.
const char* version();

// Answers a first argument "--help" (the usage text on standard output) or "--version" (the tool
// and the project version), each with exit status 0. Any other arguments are ignored: the tools
// take their control values from standard input only.
void answer_info_args(int argc, char** argv, const char* usage);

[[noreturn]] void io_fail(const std::string& what);
// A wrong command line of a tool that takes options: io_fail with the one hint of every such
// tool, "tool: what (tool --help shows the usage)".
[[noreturn]] void usage_fail(const std::string& what);
void warn(const std::string& what);
[[noreturn]] void stop_normal();

// The command line of a tool that takes options, read one item at a time:
//   options    "-w FILE", "--fmin 0.5", "--fmin=0.5" (a long option's value after '='), flags;
//   operands   every item that does not begin with '-', "-" itself, and every item after "--";
//   --help, --version   answered wherever they stand before "--" (answer_info_args).
// Every mistake ends the tool through usage_fail, worded the one way: "--fmin wants a value",
// "--check takes no value", "unknown option '--smooth'", "--fmin wants a number, not 'x'".
class arguments {
public:
    arguments(int argc, char** argv, const char* usage);

    // Moves to the next item; false after the last.
    bool next();
    // Whether the item is an option (else an operand: text()).
    bool is_option() const { return option_; }
    // The option's name without its value ("--fmin" of "--fmin=0.5").
    std::string_view name() const { return name_; }
    // The operand.
    std::string_view text() const { return item_; }

    // The option's value: after '=', else the next item.
    std::string_view value();
    // An option that takes no value: refuses "--flag=x".
    void flag() const;
    // The value read as a real, or as a 32-bit integer, as the record layer reads a free-form
    // value.
    double real();
    std::int32_t whole();
    [[noreturn]] void unknown() const;

private:
    int argc_;
    char** argv_;
    const char* usage_;
    int i_ = 0;
    bool only_operands_ = false;
    bool option_ = false;
    bool has_value_ = false;
    std::string_view item_, name_, value_;
};

// ---------------------------------------------------------------------------------------------
// Line sources
// ---------------------------------------------------------------------------------------------

// How next_line ended: a line, the end of the input (or a file that cannot be read any further),
// or a line longer than 16 MiB, which is passed over without being held in memory.
enum class line_status { ok, end, overlong };

// A source of text lines: standard input, a file opened by name as an existing file, or text
// held in memory. A line is delivered without its line end; a carriage return before the line
// feed is not part of the line. The last line of a file needs no line feed.
class source {
public:
    source() = default;
    ~source();
    source(const source&) = delete;
    source& operator=(const source&) = delete;

    // Standard input, named "standard input" in reports.
    static source& std_in();

    // Opens an existing file for reading. Returns false (and leaves the source closed) when the
    // file cannot be opened; `open_error()` then says why.
    bool open_old(std::string_view name);
    // Reads the lines of `text` exactly as from a file that holds these bytes (lines written by
    // a sink's open_text read back as they would from the file). `shown` names it in reports
    // as name() does.
    void open_text(std::string text, std::string shown);
    void close();
    bool is_open() const { return fp_ != nullptr || text_; }
    const std::string& open_error() const { return open_error_; }

    // Moves to the next line. The line stays valid until the next call. An overlong line counts
    // as a line (line_no() moves on) but delivers no text.
    line_status next_line(std::string_view& line);

    // Number of lines delivered so far (the number of the current line), and the source's name
    // as reports show it ("'st01.txt'", "standard input").
    long line_no() const { return line_no_; }
    const std::string& name() const { return name_; }

private:
    bool fill();
    void skip_overlong();

    std::FILE* fp_ = nullptr;
    bool owns_ = false;
    bool text_ = false;  // the lines come from buf_ alone (open_text)
    bool eof_ = false;
    std::string name_;
    long line_no_ = 0;
    std::string buf_;      // bytes read from the file, not yet delivered
    std::size_t pos_ = 0;  // first undelivered byte of buf_
    std::size_t end_ = 0;  // one past the last valid byte of buf_
    std::string open_error_;
};

// Opens an existing file or ends the tool: "tool: cannot open 'name': reason".
void open_old_or_fail(source& in, std::string_view name);

// ---------------------------------------------------------------------------------------------
// The free-form syntax
// ---------------------------------------------------------------------------------------------
//
// Values are separated by blanks (space, tab, carriage return), by a comma or a semicolon (with
// or without blanks around it) and by line ends. A comma before the first value of a read, or
// two commas with nothing but blanks or line ends between them, enclose an empty value; a slash
// ends the list. Neither is taken: both read as an unreadable value. The numbers: see parse_real.

// The tokens of one line, in order.
class line_tokens {
public:
    enum class kind { value, empty, slash, end };

    // comma_open: whether the read stands after a comma that no value has followed yet (true
    // when the read begins with this line).
    line_tokens(std::string_view line, bool comma_open)
        : line_(line), pos_(line.data()), comma_open_(comma_open) {}

    // Moves over blanks and separating commas to the next token and tells its kind. A value
    // stays to be taken by one of the calls below.
    kind seek();
    // Take the value at hand as a number, when its whole text reads as one (false, and nothing
    // taken, when it does not).
    bool take_real(double& v);
    bool take_real(float& v);
    bool take_int(std::int32_t& v);
    // The text of the value at hand, without taking it.
    std::string_view peek() const;

    bool comma_open() const { return comma_open_; }

private:
    template <class T>
    bool take_as(T& v);

    std::string_view line_;
    const char* pos_;
    bool comma_open_;
};

// The values of one line scanned at once, for callers that keep parsed lines and assemble reads
// from them (continue_list). The line is scanned as if a value had come before it, so that a
// leading comma is a separator; whether there is one is recorded.
struct line_values {
    int n = 0;                // values stored (values beyond the maximum are never examined)
    bool stopped = false;     // the scan stopped after n values at a token that is no value
    bool blank = false;       // the line holds nothing but blanks
    bool lead_comma = false;  // the line's first token is a comma
    bool comma_open = false;  // a comma follows the line's last value
};
line_values scan_line(std::string_view line, double* v, int max);

// Where a free-form read of reals stands between two lines: the values taken so far, and whether
// a comma is open (as when the read begins).
struct list_state {
    std::int64_t have = 0;
    bool comma_open = true;
};
enum class list_step { more, done, bad };
// Goes on with a read of `want` values into the next line (scanned by scan_line with a maximum
// of at least want): `take` says how many of the line's values the read takes, from its first.
//   more  the read needs the following lines (a blank line takes nothing and changes nothing);
//   done  the read is complete; the rest of the line is skipped and `st` is ready for the next;
//   bad   an empty value, or a value that does not read, stands in this line.
list_step continue_list(list_state& st, const line_values& lv, std::int64_t want, int& take);

// The line without the blanks at its end.
std::string_view trim_trailing_blanks(std::string_view line);

// Scans the values of one line into v, at most max of them, as a read that begins on the line,
// and returns how many it stored; `bad` when it stopped at a token that is no value.
int scan_reals(std::string_view line, double* v, int max, bool& bad);

// Reads the value in column `col` (from 0) of one line into v, as a read that begins on the line,
// the values before it passed over without being converted, each up to the separator that ends
// it (columns the caller does not use). Returns how many values it met: col + 1 when v was read,
// fewer when the line ends first or `bad` is set, which is when a token that is no value (an empty
// value, a slash) comes first or the value in the column does not read as a real.
int scan_column(std::string_view line, int col, double& v, bool& bad);

// ---------------------------------------------------------------------------------------------
// Free-form reads
// ---------------------------------------------------------------------------------------------

// Outcome of a read: `ok`, `end` (end of input before the list was complete) or `bad` (a value
// that does not read as its type). Callers with an end-of-input branch take it for both.
enum class read_status { ok, end, bad };

// What a read did: its outcome, the items it stored (all of them on ok, fewer when the input
// ended or a value did not read), the line where it ended, and on end and bad a report of what
// happened and where ("end of input after line 7 of standard input", "unreadable integer 'x'
// at line 3 of 'st01.txt'"). A result compares equal to its outcome.
struct read_result {
    read_status outcome = read_status::ok;
    int stored = 0;
    long line = 0;
    std::string error;
    friend bool operator==(const read_result& r, read_status g) { return r.outcome == g; }
};

// One destination of a free-form read: a 32-bit integer, a 32-bit or a 64-bit real.
struct item {
    enum class type { i32, f32, f64 };
    type t;
    void* p;
    item(std::int32_t& v) : t(type::i32), p(&v) {}
    item(float& v) : t(type::f32), p(&v) {}
    item(double& v) : t(type::f64), p(&v) {}
};

// Reads the items in order, starting on the next unread line. Items read before a failure keep
// their new values.
read_result read_list(source& in, std::span<const item> items);
read_result read_list(source& in, std::initializer_list<item> items);
// The same read, beginning on the line that the caller took last from `in` with next_line, which
// said `status` and gave `line` (at the end of the input the read meets the end at once).
read_result read_list_on(source& in, line_status status, std::string_view line,
                         std::span<const item> items);
read_result read_list_on(source& in, line_status status, std::string_view line,
                         std::initializer_list<item> items);

// Reads n 64-bit reals into v (the fast path for long records).
read_result read_reals(source& in, double* v, int n);

// The same reads for a caller without an end-of-input branch: a failure ends the tool with
// "tool: expected <what>: <error>".
void read_list_or_fail(source& in, std::initializer_list<item> items, const char* what);

// A read with no items: skips one line. `end` when there is none.
read_result skip_line(source& in);

// Whole-line read with the format "(a)": the line cut to 200 characters or padded with blanks.
// A line longer than 16 MiB is `bad`.
read_result read_field(source& in, std::string& field);
void read_field_or_fail(source& in, std::string& field, const char* what);

// A name held in a text field: the field without its trailing blanks.
std::string_view trim_name(std::string_view field);

// Parsing of one free-form token (no separators inside). Returns false (v untouched) when the
// token does not read as the type.
//   integer: an optional sign and decimal digits, within the 32-bit range ("3." and "1e3" are
//            not integers);
//   real:    an optional sign, digits with an optional decimal point (at least one digit), an
//            optional exponent (a letter e, d or q in either case with an optional sign, or a
//            sign alone: "1.0+3" is 1000, then digits); or inf, infinity, nan, nan(letters,
//            digits, _) in any case, with an optional sign.
// Reals are correctly rounded to their type (a 32-bit real rounded once); too large for it they
// read as a signed infinity, too small as a signed zero.
bool parse_int(std::string_view tok, std::int32_t& v);
bool parse_real(std::string_view tok, double& v);
bool parse_real(std::string_view tok, float& v);

// ---------------------------------------------------------------------------------------------
// Edit fields and formatted writes
// ---------------------------------------------------------------------------------------------

// Each appends exactly w characters to out (w asterisks when the value does not fit).
void put_e(std::string& out, double x, int w, int d);  // Ew.d
void put_f(std::string& out, double x, int w, int d);  // Fw.d
void put_i(std::string& out, std::int64_t v, int w);   // Iw

// One item of a formatted or free-form write.
struct value {
    enum class type { integer, real, text };
    type t;
    std::int64_t i = 0;
    double r = 0.0;
    std::string_view s;
    value(std::int32_t v) : t(type::integer), i(v) {}
    value(double v) : t(type::real), r(v) {}
    value(float v) : t(type::real), r(static_cast<double>(v)) {}
    value(const char* v) : t(type::text), s(v) {}
    value(std::string_view v) : t(type::text), s(v) {}
    value(const std::string& v) : t(type::text), s(v) {}
};

// Formats one line from a format such as "(3e20.10,i5,4e15.6)" or "(a,i1,a)": edit fields E,
// F, I and A with repeat counts, separated by commas. The line ends at the first edit field
// left without an item. Items beyond the format are not written. A format that does not parse,
// or an item whose kind does not suit its field, is a fault of the caller and ends the tool.
std::string format_line(std::string_view fmt, std::initializer_list<value> items);
std::string format_line(std::string_view fmt, std::span<const value> items);

// The same line written to a 200-character line in memory: blank-filled after the last
// character (cut at 200).
std::string format_field(std::string_view fmt, std::initializer_list<value> items);

// Free-form write: a blank, then the items in order separated by blanks. Integers in decimal,
// texts as they are, reals in the shortest form that reads back to the same value.
std::string list_line(std::initializer_list<value> items);

// One real as the free-form write spells it, without the leading blank: for messages.
std::string real_text(double x);

// ---------------------------------------------------------------------------------------------
// Line sinks
// ---------------------------------------------------------------------------------------------

// A destination of whole lines: standard output, a file opened by name in one of two modes, or
// text in memory. Every write is checked; a failed write ends the tool through io_fail.
class sink {
public:
    sink();
    ~sink();  // a sink that replaces its file and was never closed leaves the old file as it was
    sink(const sink&) = delete;
    sink& operator=(const sink&) = delete;

    static sink& std_out();

    // Opens a file by name with no status: a missing file is created; writing begins at its
    // first line and, once closed, the file ends with the last line written. A file never
    // written to keeps its content. A file that cannot be opened ends the tool.
    void open_unknown(std::string_view name);

    // Opens a file by name to be replaced only when complete. The lines go to a new file beside
    // it, which close() renames over it, so that a run that fails or is killed half-way leaves
    // the old content intact, and a tool may read the very file it replaces. A symbolic link is
    // followed to its target, which is replaced; the link stays. A device, a FIFO, a descriptor
    // (/dev/stdout, /dev/fd/N) and the Windows device names (NUL, CON, ...) are written in
    // place. The new file gets the old file's permissions. When the tool ends through io_fail
    // (or stops without closing the sink) the new file is removed and the old one stays. A name
    // that cannot be opened, created or replaced ends the tool.
    void open_replace(std::string_view name);

    // Collects the lines in memory, each with its line end, as a file would hold them: for a
    // tool that hands records from one step to the next without a file between them.
    // take_text() gives them back.
    void open_text();
    // The lines collected since open_text (the sink is then closed).
    std::string take_text();

    // Flushes and closes; a file opened by open_replace is then put in place. io_fail on error.
    void close();
    // Closes several sinks as one: every file is flushed and closed before any is put in place,
    // so that a failed write to any of them leaves every file they replace as it was.
    static void close_together(std::span<sink* const> sinks);
    bool is_open() const { return fp_ != nullptr || text_; }
    // Whether the lines go straight to their final place (always, but for open_replace on a
    // regular file or a name under which nothing exists yet).
    bool in_place() const;

    void write_line(std::string_view line);
    // Writes text that holds whole lines, each with its line end.
    void write_lines(std::string_view text);
    void write_fmt(std::string_view fmt, std::initializer_list<value> items);
    void write_list(std::initializer_list<value> items);

    // The sink as reports name it: "'name'" or "standard output".
    const std::string& name() const { return name_; }

private:
    [[noreturn]] void fail_write(int err);
    void finish();  // flushes and closes the file (close's first half)
    void commit();  // puts a replacing file in place (close's second half)

    std::FILE* fp_ = nullptr;
    bool owns_ = false;
    bool text_ = false;     // the lines go to mem_ (open_text)
    std::string mem_;       // the lines collected by open_text
    bool written_ = false;  // a file opened with no status is emptied at its first write only
    std::string name_;
    std::string path_;
    std::unique_ptr<detail::placement> replace_;  // set while a replaced file is being written
};

// Creates the file `name` empty when nothing exists under that name; an existing file (of any
// kind) is left alone. A name that cannot be created ends the tool.
void create_if_missing(std::string_view name);

// Creates the folder `name` and its parents when missing, for a tool's output files. A folder
// that cannot be created, or a file in the way, ends the tool ("cannot create the folder 'x':
// Not a directory", whichever C++ library reports it).
void make_folder(std::string_view name);

// ---------------------------------------------------------------------------------------------
// Reports about files: the one way names are quoted and failures worded
// ---------------------------------------------------------------------------------------------

// A file's name as reports show it: in single quotes.
std::string quoted_name(std::string_view name);

// The text of a failed file operation: "cannot <what> <shown>: <reason>", where `shown` is a
// quoted name or "standard output", and the reason is the system's text for err (errno or a
// std::error_code), "Input/output error" when err is 0.
std::string failure_text(std::string_view what, std::string_view shown, int err);
// The same for a name, quoted: "cannot open 'st01.txt': No such file or directory".
std::string file_failure(std::string_view what, std::string_view name, int err);
std::string file_failure(std::string_view what, std::string_view name, const std::error_code& ec);

}  // namespace recordio
