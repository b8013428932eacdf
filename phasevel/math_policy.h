// phasevel/math_policy.h: how the Boost.Math functions that phasevel calls report an error.
//
// By a value, never by an exception (the tools throw nothing): a Bessel function at an argument it
// cannot take, or a root finder given ends that do not bracket a root, returns NaN, which its
// caller reads as a value that cannot be formed (nan in the output). The callers check their
// arguments first, so this is a guard, not a path the results take.
#pragma once

#include <boost/math/policies/policy.hpp>

namespace phasevel {

using math_policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>>;

}  // namespace phasevel
