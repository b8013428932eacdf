python3 "$(dirname "$0")/samples.py"
