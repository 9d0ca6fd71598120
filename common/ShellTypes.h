#pragma once
// The configuration enumerations of the main frame's commands. Their values are stored in
// setting files and exchanged with the analyzer and the result files, so they are fixed.

enum BandIndex : int {
    BAND_AMPS = 1,
    BAND_EGSM = 2,
    BAND_LTE700 = 3,
    BAND_DCS = 4,
    BAND_UMTS = 5,
    BAND_PCS = 6,
    BAND_WIMAX = 7,
    BAND_TDA = 8,
    BAND_TDF = 9,
    BAND_UMTS2 = 10,
    BAND_DIGDIV = 11,
    BAND_AWS = 12,
    BAND_TDE = 13,
    BAND_NONE = 14,  // no band selected
    BAND_WIFI = 15,
    BAND_TETRA390 = 16,
    BAND_TETRA392 = 17,
    BAND_TETRA422 = 18,  // set only by the reply parser
    BAND_TETRA462 = 19,  // set only by the reply parser
    BAND_LTE700L = 20,
    BAND_LTE700U = 21,
    BAND_QR1100 = 22,  // set only by the reply parser
    BAND_WCS = 23,
};

// The IM product measured; for 1 to 5 the IM order is 2 * type + 1.
enum ImType : int {
    IMTYPE_NONE = 0,
    IMTYPE_IM3 = 1,
    IMTYPE_IM5 = 2,
    IMTYPE_IM7 = 3,
    IMTYPE_IM9 = 4,
    IMTYPE_IM11 = 5,
    IMTYPE_INTERBAND = 6,
};

enum MeasMode : int { MEAS_FIXED = 1, MEAS_SWEEP = 2, MEAS_SPECTRUM = 3 };

enum PortMode : int { PORT_REFLECTION = 1, PORT_TRANSMISSION = 2 };

// The skin coding of skin.ccz, g_nStartSkin and the frame's current skin.
enum SkinIndex : int {
    SKIN_START = 1,     // chosen by the start-up without a stored choice; no menu item ticked
    SKIN_VIVID = 2,
    SKIN_BLUEGREY = 3,
    SKIN_DYNAMIC = 4,
};
