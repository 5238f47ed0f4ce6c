#include "NGio.h"

bool NGio::isLoggedIn = false;

void NGio::postScore(int, const std::string&) {
    if (!isLoggedIn) return;
}

void NGio::unlockMedal(int) {
    if (!isLoggedIn) return;
}
