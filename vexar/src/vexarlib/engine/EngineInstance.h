#pragma once
// The process-wide engine pointer behind getVOZInstance (also used by the
// board data's C accessors). Registered by CVexar::Init, cleared when the
// engine object is destroyed.

class CVexar;

void setVOZInstance(CVexar* engine);
