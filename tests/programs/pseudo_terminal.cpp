/*
 * Runs a program as the child of a pseudo-terminal and keeps a model of its screen for tests to
 * compare with. Bytes from the master side pass through receive into unread_, where interpret cuts
 * off escape sequences for obey and characters for a cell or printed_. Nothing is read in the
 * background: the model moves on while a waiting call such as shows, highlights, expect_stop or
 * exit_status runs. exit_status collects the child and sets process_ to 0, after which signals are
 * no longer sent.
 */
#include "tests/programs/pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>
#include <utility>

#include "platform/code_page.h"

namespace helpcore::test {
namespace {

// Only a failing test waits this long.
constexpr int kPatienceMilliseconds = 60'000;

winsize window_of(platform::Size size) {
  return {static_cast<unsigned short>(size.rows), static_cast<unsigned short>(size.columns), 0, 0};
}

// If execv fails, the child leaves through _exit, so that it runs no exit handlers copied from the
// test process, and exit_status answers 127.
[[noreturn]] void become(PseudoTerminal::Command command) {
  // Whoever started the tests may have had these ignored.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  // execv does not search PATH, so the name has to become a full path.
  command.front().insert(0, PROGRAM_DIRECTORY "/");
  // These pointers lead into the strings of command, which must not change once they are taken.
  // execv needs the null pointer as the end mark.
  std::vector<char*> arguments;
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  ::execv(arguments.front(), arguments.data());
  ::_exit(127);
}

}  // namespace

PseudoTerminal::PseudoTerminal(const Command& command, platform::Size size,
                               const std::function<void()>& prepare) {
  blank(size);
  const winsize window = window_of(size);
  // The size goes in with the fork, so the program finds it at its first look, without a resize.
  process_ = ::forkpty(&master_, nullptr, nullptr, &window);
  if (process_ < 0) throw std::runtime_error("no pseudo-terminal");
  // The parent is done here; what follows runs in the child.
  if (process_ > 0) return;
  if (prepare) prepare();
  become(command);
}

PseudoTerminal::~PseudoTerminal() {
  // After exit_status this is 0, and the old process number may by then belong to another process.
  if (process_ > 0) {
    // SIGKILL also ends a stopped program, so the wait behind it comes back.
    send_signal(SIGKILL);
    ::waitpid(process_, nullptr, 0);
  }
  ::close(master_);
}

void PseudoTerminal::type(std::string_view keys) const {
  EXPECT_EQ(::write(master_, keys.data(), keys.size()), std::ssize(keys));
}

void PseudoTerminal::resize(platform::Size size) {
  // The old picture goes first, so a later wait is met by what is drawn after the resize.
  blank(size);
  const winsize window = window_of(size);
  ::ioctl(master_, TIOCSWINSZ, &window);
}

void PseudoTerminal::send_signal(int signal) const {
  if (process_ > 0) ::kill(process_, signal);
}

testing::AssertionResult PseudoTerminal::shows(int row, std::string_view text) {
  // With 24 rows, -1 becomes 23. The row must exist, for text_in does not check it.
  const auto index = static_cast<std::size_t>(row < 0 ? row + std::ssize(cells_) : row);
  return wait_until([&] { return text_in(index).find(text) != std::string::npos; });
}

testing::AssertionResult PseudoTerminal::highlights(std::string_view text,
                                                    std::string_view colours) {
  return wait_until([&] {
    std::string highlighted;
    // Matching cells of all rows are joined without a separator, so the text must be everything in
    // these colours, from top to bottom.
    for (std::size_t row = 0; row < cells_.size(); ++row) highlighted += text_in(row, colours);
    return highlighted == text;
  });
}

void PseudoTerminal::expect_stop() {
  ASSERT_TRUE(wait_until([&] { return !on_alternate_screen_; }));
  // WUNTRACED lets waitpid return for a stop as well as for an end.
  int status = 0;
  ::waitpid(process_, &status, WUNTRACED);
  EXPECT_TRUE(WIFSTOPPED(status));
  expect_given_back();
  // A later wait must not be met by the picture from before the stop.
  obey("[2J");
}

int PseudoTerminal::exit_status() {
  while (receive()) {
  }
  int status = 0;
  ::waitpid(std::exchange(process_, 0), &status, 0);
  expect_given_back();
  // An exit with 3 gives 3, a death by SIGKILL gives -9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void PseudoTerminal::expect_given_back() const {
  termios modes{};
  ::tcgetattr(master_, &modes);
  // Compared with the whole mask, since one missing flag is already a failure.
  constexpr tcflag_t kCooked = ICANON | ECHO | ISIG;
  EXPECT_EQ(modes.c_lflag & kCooked, kCooked);
  EXPECT_TRUE(!on_alternate_screen_ && cursor_visible_ && wraps_ && colours_ == "0");
}

testing::AssertionResult PseudoTerminal::wait_until(const std::function<bool()>& is_so) {
  // Checked before reading, so what already holds costs no wait. A state that comes and goes
  // within one read is not noticed.
  while (!is_so()) {
    if (receive()) continue;
    testing::AssertionResult failure = testing::AssertionFailure() << "the screen is\n";
    for (std::size_t row = 0; row < cells_.size(); ++row) failure << text_in(row) << "|\n";
    return failure << printed_;
  }
  return testing::AssertionSuccess();
}

// False once the program has ended, which one that hangs is made to.
bool PseudoTerminal::receive() {
  pollfd output{master_, POLLIN, 0};
  // The time counts anew for each read, not for the whole wait.
  if (::poll(&output, 1, kPatienceMilliseconds) == 0) {
    send_signal(SIGKILL);
    return false;
  }
  std::array<char, 4096> bytes{};
  const ssize_t count = ::read(master_, bytes.data(), bytes.size());
  if (count <= 0) return false;
  // A read may end inside a sequence or a character; the rest stays in unread_ until more arrives.
  unread_.append(bytes.data(), static_cast<std::size_t>(count));
  while (const std::size_t used = unread_.empty() ? 0 : interpret(unread_)) unread_.erase(0, used);
  return true;
}

// Answers the length of the sequence or character in front, or 0 when it is incomplete.
std::size_t PseudoTerminal::interpret(std::string_view output) {
  if (output.front() == '\033') {
    // Parameters lie below '@' and the final character does not. For ESC[3;5H, last stops at 5,
    // obey gets "[3;5H" and 6 bytes are used up.
    std::size_t last = 2;
    while (last < output.size() && output[last] < '@') ++last;
    if (last >= output.size()) return 0;
    obey(output.substr(1, last));
    return last + 1;
  }
  const std::size_t length = platform::utf8_length(output.front());
  if (length > output.size()) return 0;
  const std::string picture{output.substr(0, length)};
  if (!on_alternate_screen_) {
    // The terminal puts a return before each newline, which the program did not write.
    if (picture != "\r") printed_ += picture;
    return length;
  }
  EXPECT_TRUE(platform::from_utf8(picture)) << "no picture: " << testing::PrintToString(picture);
  // Characters beyond the edge are dropped, as no wrapping is modelled.
  if (row_ < cells_.size() && column_ < cells_[row_].size())
    cells_[row_][column_++] = {picture, colours_};
  return length;
}

void PseudoTerminal::obey(std::string_view sequence) {
  const std::string parameters{sequence.substr(1, sequence.size() - 2)};
  const bool on = sequence.ends_with('h');
  if (sequence.ends_with('H')) {
    // "3;5" becomes row 2 and column 4, because stoul stops at the semicolon and cells count from
    // 0.
    row_ = std::stoul(parameters) - 1;
    column_ = std::stoul(parameters.substr(parameters.find(';') + 1)) - 1;
  } else if (sequence.ends_with('m')) {
    colours_ = parameters;
  } else if (sequence == "[2J") {
    // Blanked cells have empty colours, not "0", so highlights does not count them for any
    // colours.
    for (std::vector<Cell>& row : cells_) row.assign(row.size(), {});
  } else if (parameters == "?1049") {
    on_alternate_screen_ = on;
  } else if (parameters == "?25") {
    cursor_visible_ = on;
  } else if (parameters == "?7") {
    wraps_ = on;
  } else {
    ADD_FAILURE() << "unknown sequence " << sequence;
  }
}

void PseudoTerminal::blank(platform::Size size) {
  cells_.assign(static_cast<std::size_t>(size.rows),
                std::vector<Cell>(static_cast<std::size_t>(size.columns)));
}

std::string PseudoTerminal::text_in(std::size_t row, std::string_view colours) const {
  std::string text;
  for (const Cell& cell : cells_[row])
    if (colours.empty() || cell.colours == colours) text += cell.picture;
  return text;
}

}  // namespace helpcore::test
