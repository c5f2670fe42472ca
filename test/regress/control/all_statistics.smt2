; :all-statistics is one well-formed S-expression: texts are quoted (also
; empty ones and timers), histograms are lists of (name count) pairs.
; STDOUT-CONTAINS: sat
; STDOUT-CONTAINS: ("driver::filename" "")
; STDOUT-CONTAINS: ("global::totalTime" "
; STDOUT-CONTAINS: ("resource::steps::resource" (("CnfStep"
; STDOUT-CONTAINS: ("theory::arrays::inferencesLemma" ())
(set-logic QF_UF)
(declare-const p Bool)
(assert p)
(check-sat)
(get-info :all-statistics)
