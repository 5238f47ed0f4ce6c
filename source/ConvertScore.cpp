/*
 * Turns a timing into points through its rating name; unlisted names score zero.
 */
#include "ConvertScore.h"

#include "Ratings.h"

int ConvertScore::convertScore(double d) {
    const std::string rating = Ratings::CalculateRating(d, 166);
    if (rating == "sick") return 350;
    if (rating == "good") return 200;
    if (rating == "shit") return -300;
    return 0;
}
