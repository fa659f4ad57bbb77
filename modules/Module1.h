#pragma once

// The start of the program.
namespace Module1 {

// Shows the calculator. Returns once it is on screen; the event loop runs from there.
void Main();

}  // namespace Module1
