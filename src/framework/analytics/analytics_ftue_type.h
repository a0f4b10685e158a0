/*
 * An enum without enumerators, under the name that SortAndSave writes.
 */
#pragma once

enum class AnalyticsFTUEType {};
