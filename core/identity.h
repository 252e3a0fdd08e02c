// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Build-time identity of the application and its author.
#define QM_APPLICATION_NAME "Quillometry"
#define QM_APPLICATION_VERSION QM_PROJECT_VERSION // project(VERSION) in CMakeLists.txt
#define QM_ORGANIZATION_NAME "Quillometry Project"
#define QM_ORGANIZATION_DOMAIN "quillometry.org"
#define QM_AUTHOR "The Quillometry Project"
// The years of the project's own work, for the copyright line.
#define QM_COPYRIGHT_YEARS "2026\u20132027"
#define QM_LICENSE "GNU General Public License, version 3 or later"
#define QM_EMAIL "feedback@quillometry.org"
#define QM_WEBSITE "https://quillometry.org"
