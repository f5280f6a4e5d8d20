#pragma once

// The maker's contact details in the About window. Reserved example values
// (example.com, a 555 number) until the maker gives real ones.
namespace MakerContact {

inline constexpr char kName[] = "Corvane, LLC";
inline constexpr char kStreet[] = "100 Example Street";
inline constexpr char kTown[] = "Springfield, ST 00000";
inline constexpr char kFax[] = "+1 555 0100 199";
inline constexpr char kPhone[] = "+1 555 0100 100";
inline constexpr char kWebAddress[] = "https://www.example.com/vapomon";

} // namespace MakerContact
