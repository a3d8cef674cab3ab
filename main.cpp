// tulumaks: income tax by category of worker, shown on fixed amounts.
//
// Each worker writes its own report line, "<label><amount> maks=<tax>", and
// flushes it, so a line is with the operating system once selvindu returns.
// Taxes are exact: the taxable part times the rate, truncated toward zero,
// worked out in 64 bits so that no 32-bit amount can overflow on the way.

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <string>
#include <system_error>

// A worker. It holds no state and declares no destructor: see main.
class Tootaja {
public:
    // Computes the tax on p and writes its report line.
    virtual void selvindu(std::int32_t p) = 0;
};

// Each worker's override is private: it is reached through Tootaja only.
class Resident : public Tootaja {
private:
    void selvindu(std::int32_t p) override {
        std::int32_t maks = 0;
        if (p > 150) {
            maks = static_cast<std::int32_t>(std::int64_t{p - 150} * 20 / 100);
        }
        std::cout << "Resident " << p << " maks=" << maks << '\n' << std::flush;
    }
};

class Vooras : public Tootaja {
private:
    void selvindu(std::int32_t p) override {
        const std::int32_t maks = static_cast<std::int32_t>(std::int64_t{p} * 16 / 100);
        // "Võõras " in Latin-1: each õ is the single byte 0xF5.
        std::cout << "V\xF5\xF5ras " << p << " maks=" << maks << '\n' << std::flush;
    }
};

class Liitlane : public Tootaja {
private:
    void selvindu(std::int32_t p) override {
        std::int32_t maks = 0;
        if (p > 500) {
            maks = static_cast<std::int32_t>(std::int64_t{p - 500} * 30 / 100);
        }
        std::cout << "Liitlane " << p << " maks=" << maks << '\n' << std::flush;
    }
};

int main() {
    // Cleared here, so that whatever errno holds after the writes was set by
    // them and not by the start-up before main.
    errno = 0;

    // The workers are never deleted: the end of the process reclaims them.
    // So no class needs a destructor, and the leak checks of the tests admit
    // exactly these allocations, one a worker, and nothing else.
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
    // further output. The message names the C runtime's text for the errno
    // that the writes left, none when they left it 0, and goes to standard
    // error whole, in one write, so that it never mixes with another's.
    if (!std::cout) {
        const int e = errno;
        std::string message = "tulumaks: write error";
        if (e != 0) {
            message += ": " + std::generic_category().message(e);
        }
        std::cerr << message + '\n';
        return 1;
    }
    return 0;
}
