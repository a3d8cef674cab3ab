// tulumaks: income tax of three categories of worker, shown on fixed amounts.
//
// Each worker writes its own report line, "<label><amount> maks=<tax>", and
// flushes it, so a line is with the operating system once selvindu returns.
// Taxes are exact: the taxable part times the rate, truncated toward zero,
// worked out in 64 bits so that no 32-bit amount can overflow on the way.

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <system_error>

// A worker. Workers are never deleted (main leaves them to the end of the
// process), so no class declares a destructor of its own.
class Tootaja {
public:
    // Computes the tax on p and writes its report line.
    virtual void selvindu(std::int32_t p) = 0;
};

class Resident : public Tootaja {
    void selvindu(std::int32_t p) override {
        std::int32_t maks = 0;
        if (p > 150) {
            maks = static_cast<std::int32_t>(std::int64_t{p - 150} * 20 / 100);
        }
        std::cout << "Resident " << p << " maks=" << maks << '\n' << std::flush;
    }
};

class Vooras : public Tootaja {
    void selvindu(std::int32_t p) override {
        const std::int32_t maks = static_cast<std::int32_t>(std::int64_t{p} * 16 / 100);
        // "Võõras " in Latin-1: each õ is the single byte 0xF5.
        std::cout << "V\xF5\xF5ras " << p << " maks=" << maks << '\n' << std::flush;
    }
};

class Liitlane : public Tootaja {
    void selvindu(std::int32_t p) override {
        std::int32_t maks = 0;
        if (p > 500) {
            maks = static_cast<std::int32_t>(std::int64_t{p - 500} * 30 / 100);
        }
        std::cout << "Liitlane " << p << " maks=" << maks << '\n' << std::flush;
    }
};

int main() {
    // errno starts at 0, so that after the writes it names only their failure.
    errno = 0;

    // The workers live until the process ends, which reclaims them.
    Tootaja* t = new Resident();
    t->selvindu(250);
    t->selvindu(110);
    t = new Vooras();
    t->selvindu(200);
    t->selvindu(100);
    t = new Liitlane();
    t->selvindu(200);
    t->selvindu(1000);

    // A failed write leaves the stream failed, and a failed stream attempts no
    // further output. The message is the C runtime's text for the errno that
    // the writes left, and names none when they left it 0.
    if (!std::cout) {
        const int e = errno;
        std::cerr << "tulumaks: write error";
        if (e != 0) {
            std::cerr << ": " << std::generic_category().message(e);
        }
        std::cerr << '\n';
        return 1;
    }
    return 0;
}
