#pragma once
// The process-wide engine pointer behind getVOZInstance, the same one the
// parts below see as engineServices(). Registered by CVexar::Init, cleared
// when the engine object is destroyed.

class CVexar;

void setVOZInstance(CVexar* engine);
