// The number and text syntax shared by the catalogue files and the setup file.
#pragma once
