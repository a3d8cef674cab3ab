// A main.cpp whose layout the check of the tree must reject: its first class
// is not the interface, a class after it derives from another, its workers
// have no rows in the promises (and the promises' rows no classes here), and
// a class comes after main.
class Helper {
};
class Tootaja {
};
class Unpromised : public Tootaja {
};
class Stray : public Helper {
};
int main() {
}
class Late : public Tootaja {
};
