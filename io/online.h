#pragma once
// Whether the machine is connected: the system's answer where it gives one;
// when it cannot tell, the answer is yes and the request itself decides.
namespace zanpo {

bool isProbablyOnline();

}  // namespace zanpo
